#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks what an operator's system gets:
# every file in its standard folder, a desktop entry, metadata and a manual page that their
# own validators accept, a bash completion that completes, and a manual page and completion
# that know every command and option the program's own help names.
#   InstallTreeTest.sh SOURCE_DIR BUILD_DIR CMAKE_COMMAND
set -euo pipefail
source_dir=$1
build_dir=$2
cmake_command=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

[ -f /usr/share/bash-completion/bash_completion ] \
    || { echo "FAIL: bash-completion is not installed (scripts/dependencies.sh names it)" >&2; exit 1; }
"$cmake_command" --install "$build_dir" --prefix "$prefix" >/dev/null

app_id=org.vennory.Vennory
expected=(
    bin/vennory
    share/applications/$app_id.desktop
    share/metainfo/$app_id.metainfo.xml
    share/mime/packages/$app_id.xml
    share/man/man1/vennory.1
    share/bash-completion/completions/vennory
    share/icons/hicolor/scalable/apps/vennory.svg
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/vennory.png")
done
for page in "$source_dir"/resources/Help/*; do
    expected+=("share/vennory/Help/$(basename "$page")")
done
for file in "${expected[@]}"; do
    [ -f "$prefix/$file" ] || fail "not installed: $file"
done
[ -x "$prefix/bin/vennory" ] || fail "bin/vennory is not executable"
for size in 16 22 24 32 48 64 128 256; do
    png="$prefix/share/icons/hicolor/${size}x${size}/apps/vennory.png"
    [ -f "$png" ] || continue
    file "$png" | grep -q "PNG image data, $size x $size," || fail "icon of size $size is $(file -b "$png")"
done

# The validators: their exit status, and no warning where the tool reports one.
desktop="$prefix/share/applications/$app_id.desktop"
if ! out=$(desktop-file-validate "$desktop" 2>&1) || grep -Eqi 'error|warning' <<<"$out"; then
    fail "desktop-file-validate: $out"
fi
grep -qx 'Exec=vennory %f' "$desktop" || fail "desktop entry does not start bin/vennory with the file opened"
grep -qx 'MimeType=application/x-vennory-data;application/x-vennory-sheet;' "$desktop" \
    || fail "desktop entry does not take the table files"
grep -qx 'Icon=vennory' "$desktop" || fail "desktop entry does not name the installed icon"
grep -Eq '^Name\[zh_CN\]=.*条码' "$desktop" || fail "desktop entry has no Chinese name"
grep -qx 'Categories=Office;Graphics;' "$desktop" || fail "desktop entry categories"
if ! out=$(appstreamcli validate --no-net "$prefix/share/metainfo/$app_id.metainfo.xml" 2>&1); then
    fail "appstreamcli validate: $out"
fi
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" \
    "$prefix/share/metainfo/$app_id.metainfo.xml" || fail "metainfo launches another desktop entry"
for locale in C C.UTF-8; do
    out=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/vennory.1" 2>&1 >/dev/null) \
        || fail "man ($locale) failed: $out"
    [ -z "$out" ] || fail "man --warnings ($locale): $out"
done
# The shared MIME types as a desktop finds them: the database built from the installed
# package file, asked through xdg-mime, by extension (any letter case) and by the "TBRA"
# that begins both table files.
# (It notes a folder outside the data folders it is told of; this one is the only one.)
if ! out=$(XDG_DATA_DIRS="$prefix/share" update-mime-database "$prefix/share/mime" 2>&1) || [ -n "$out" ]; then
    fail "update-mime-database: $out"
fi
samples=$(mktemp -d)
printf 'TBRA\006\000\000\000' >"$samples/sheet.TXM"
cp "$samples/sheet.TXM" "$samples/labels.txm"
cp "$samples/sheet.TXM" "$samples/data.TMD"
cp "$samples/sheet.TXM" "$samples/no-extension"
for pair in sheet.TXM:sheet labels.txm:sheet data.TMD:data no-extension:data; do
    got=$(env -u XDG_CURRENT_DESKTOP XDG_DATA_DIRS="$prefix/share" XDG_DATA_HOME="$samples/none" \
        xdg-mime query filetype "$samples/${pair%%:*}" 2>&1)
    [ "$got" = "application/x-vennory-${pair##*:}" ] || fail "xdg-mime query filetype ${pair%%:*}: $got"
done
rm -rf "$samples"
manual=$(LC_ALL=C.UTF-8 MANWIDTH=200 man -l "$prefix/share/man/man1/vennory.1" 2>/dev/null)

# The completion as bash runs it: commands after the name, a command's options after it.
complete_words() {
    bash --norc --noprofile -c '
        source /usr/share/bash-completion/bash_completion
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMP_LINE="$*"; COMP_POINT=${#COMP_LINE}
        _vennory vennory "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
        printf "%s\n" "${COMPREPLY[@]}" | sort' _ "$completion" "$@"
}
# Every command and option that the program's help lists is in the manual page and in the
# completion, so that a new option cannot be forgotten in either.
export QT_QPA_PLATFORM=offscreen
vennory="$prefix/bin/vennory"
help=$("$vennory" --help) || fail "vennory --help failed"
version=$(sed -nE 's/^project\(Vennory VERSION ([0-9.]+).*/\1/p' "$source_dir/CMakeLists.txt")
[ "$("$vennory" --version)" = "vennory $version" ] || fail "vennory --version: $("$vennory" --version 2>&1)"
grep -q "Vennory $version" "$prefix/share/man/man1/vennory.1" || fail "the manual page is not of version $version"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/$app_id.metainfo.xml" \
    || fail "the metainfo does not list release $version"
commands=$(sed -n '/^Commands:/,/^$/p' <<<"$help" | awk '/^  [a-z]/ {print $1}')
[ -n "$commands" ] || fail "no commands found in vennory --help"
completion="$prefix/share/bash-completion/completions/vennory"
# The options of a help text: those in its usage line and those that open a row of its table.
options_of() {
    sed -En -e '/^Usage:/p' -e 's/^  +(-[a-z], )?(--?[a-z][a-z-]*).*/\1\2/p' |
        grep -Eo -- '(^|[ ,(\[])--?[a-z][a-z-]*' | grep -Eo -- '--?[a-z][a-z-]*' | sort -u
}
completed_commands=$(complete_words vennory "")
for command in $commands; do
    grep -Eq "^ {7}$command( |$)" <<<"$manual" || fail "manual page lacks the command $command"
    grep -qx "$command" <<<"$completed_commands" || fail "completion lacks the command $command"
    command_help=$("$vennory" "$command" --help) || fail "vennory $command --help failed"
    offered=$(complete_words vennory "$command" -)
    section=$(sed -En "/^ {7}$command( |\$)/,/^( {7}[a-z]|[A-Z])/p" <<<"$manual")
    for option in $(options_of <<<"$command_help"); do
        grep -Fq -- "$option" <<<"$section" || fail "manual page lacks $command $option"
        grep -qx -- "$option" <<<"$offered" || fail "completion of '$command -' lacks $option"
    done
done
for option in $(options_of <<<"$help"); do
    grep -Fq -- "$option" <<<"$manual" || fail "manual page lacks $option"
done

# The completion's choices after an option and on a partial word.
[ "$(complete_words vennory sh)" = sheet ] || fail "completion of 'vennory sh': $(complete_words vennory sh)"
got=$(complete_words vennory sheet --co | tr '\n' ' ')
[ "$got" = "--col-width --columns --copies --count " ] || fail "completion of 'vennory sheet --co': $got"
got=$(complete_words vennory --home /tmp print --pa | tr '\n' ' ')
[ "$got" = "--page-numbers --paper " ] || fail "completion of 'vennory --home /tmp print --pa': $got"
got=$(complete_words vennory print x.TXM --date "" | tr '\n' ' ')
[ "$got" = "center left right " ] || fail "completion of a footer place: $got"

# An installed copy run by an operator who may not write its folder: "code.txt" and the
# export go to the operator's data folder, created on first use. The superuser may write
# anywhere, so it runs the program as nobody; anyone else takes the write bit away.
operator_home=$(mktemp -d)
trap 'chmod -R u+w "$prefix" 2>/dev/null; rm -rf "$prefix" "$operator_home"' EXIT
chmod 755 "$prefix" "$operator_home"
if [ "$(id -u)" -eq 0 ]; then
    chown nobody:nogroup "$operator_home"
    as_operator() { setpriv --reuid=nobody --regid=nogroup --clear-groups -- "$@"; }
else
    chmod a-w "$prefix/bin"
    as_operator() { "$@"; }
fi
# run_installed VAR=VALUE... -- SHEET OPTIONS...
run_installed() {
    local environment=()
    while [ "$1" != -- ]; do
        environment+=("$1")
        shift
    done
    shift
    as_operator env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen "${environment[@]}" \
        "$vennory" sheet --copies 1 --export "$@"
}
data="$operator_home/data/vennory"
run_installed HOME="$operator_home" XDG_DATA_HOME="$operator_home/data" -- --serial 5 --count 2 >/dev/null \
    || fail "a sheet run of the installed copy failed"
[ -f "$data/barcode/2.jpg" ] || fail "the export did not go to \$XDG_DATA_HOME/vennory/barcode"
as_operator sh -c "printf 7 > '$data/code.txt'" || fail "the data folder cannot be written"
run_installed HOME="$operator_home" XDG_DATA_HOME="$operator_home/data" -- --count 3 >/dev/null \
    || fail "a serial run from code.txt failed"
[ "$(cat "$data/code.txt" 2>/dev/null)" = 10 ] || fail "code.txt in the data folder holds '$(cat "$data/code.txt" 2>/dev/null)', not 10"
[ ! -e "$prefix/bin/code.txt" ] && [ ! -e "$prefix/bin/barcode" ] || fail "the installed copy wrote beside its executable"
run_installed HOME="$operator_home" -- --serial 1 --count 1 >/dev/null || fail "a run without XDG_DATA_HOME failed"
[ -f "$operator_home/.local/share/vennory/barcode/1.jpg" ] || fail "without XDG_DATA_HOME the data folder is not ~/.local/share/vennory"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)" >&2; exit 1; }
echo "installed tree in order: ${#expected[@]} files"
