#!/usr/bin/env bash
# Builds the Debian package of this build with cpack and reads it back with dpkg-deb: its
# name and version, its dependencies (the libraries dpkg-shlibdeps found in the binary and
# the packages the program reads at run time), every file in its place under /usr, and an
# unpacked copy that runs.
#   DebianPackageTest.sh SOURCE_DIR BUILD_DIR CPACK_COMMAND
set -euo pipefail
source_dir=$1
build_dir=$2
cpack_command=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The staging folders and the package go into the temporary folder, not the build. The
# executable is stripped on the way, as a distribution's package would have it: the test
# build's is some 50 MB of sanitizer code and line tables, and reading and compressing them
# was most of this test's time.
if ! out=$("$cpack_command" -G DEB -D CPACK_STRIP_FILES=ON --config "$build_dir/CPackConfig.cmake" -B "$work" 2>&1); then
    echo "$out" >&2
    exit 1
fi
debs=("$work"/*.deb)
[ "${#debs[@]}" -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single package in: $out" >&2; exit 1; }
deb=${debs[0]}

version=$(sed -nE 's/^project\(Vennory VERSION ([0-9.]+).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$(dpkg-deb -f "$deb" Package)" = vennory ] || fail "package name $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version), project $version"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] || fail "architecture"

depends=$(dpkg-deb -f "$deb" Depends)
names=$(tr ',' '\n' <<<"$depends" | sed -E 's/^ *([^ ]+).*/\1/' | sort)
for package in fonts-arphic-uming fonts-liberation qt6-translations-l10n \
    libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libzxing2 libc6 libstdc++6; do
    grep -qx "$package" <<<"$names" || fail "Depends lacks $package: $depends"
done
recommends=$(dpkg-deb -f "$deb" Recommends)
grep -Eq '(^|, )glabels-data($|,| )' <<<"$recommends" || fail "Recommends lacks glabels-data: $recommends"
# shlibdeps gives the lowest versions the binary needs, not just names.
grep -Eq 'libqt6core6 \(>= 6\.[0-9.]+\)' <<<"$depends" || fail "libqt6core6 without a version: $depends"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|')
expected=(
    /usr/bin/vennory
    /usr/share/applications/org.vennory.Vennory.desktop
    /usr/share/metainfo/org.vennory.Vennory.metainfo.xml
    /usr/share/mime/packages/org.vennory.Vennory.xml
    /usr/share/man/man1/vennory.1
    /usr/share/bash-completion/completions/vennory
    /usr/share/icons/hicolor/scalable/apps/vennory.svg
    /usr/share/icons/hicolor/48x48/apps/vennory.png
)
for page in "$source_dir"/resources/Help/*; do
    expected+=("/usr/share/vennory/Help/$(basename "$page")")
done
for file in "${expected[@]}"; do
    grep -qx -- "$file" <<<"$contents" || fail "package lacks $file"
done
# Nothing of the build or the tests rides along.
others=$(grep -v -e '/$' -e '^/usr/bin/vennory$' -e '^/usr/share/' <<<"$contents" || true)
[ -z "$others" ] || fail "package holds more than the program: $others"

dpkg-deb -x "$deb" "$work/root"
QT_QPA_PLATFORM=offscreen "$work/root/usr/bin/vennory" encode A >/dev/null || fail "the unpacked program does not run"
[ "$("$work/root/usr/bin/vennory" --version)" = "vennory $version" ] || fail "the packaged program is not of version $version"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "package $(basename "$deb"): Depends: $depends"
