# Sourced by ./run and ./test: installs the Debian packages the project needs, once.
# Everything the build, the program and the tests use is named here, so that a fresh
# Debian 12 machine needs nothing else.

VENNORY_BUILD_PACKAGES=(
  cmake make g++ pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-image-formats-plugins qt6-qpa-plugins
  libqt6printsupport6 libcups2-dev
  libzxing-dev  # reading Code 39 back from our labels and pages (src/verify)
  qt6-pdf-dev  # drawing the pages of any PDF for vennory verify (src/pagecheck)
  qt6-translations-l10n
  fonts-arphic-uming fonts-liberation
)
VENNORY_TEST_PACKAGES=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  clang-format  # .ci/run fails on code not laid out as .clang-format says
  ninja-build lld  # ./test's build: the whole build scheduled at once, and the fast linker
  zbar-tools poppler-utils
  librsvg2-bin  # rsvg-convert: exported SVG labels rasterised and scanned back
  zint  # the batch writer the export benchmark runs beside; verify reads its symbols too
  barcode ghostscript  # PDFs of other programs that vennory verify is tested on
  cups
  appstream desktop-file-utils dpkg-dev man-db file bash-completion
  shared-mime-info xdg-utils libfile-mimeinfo-perl  # the MIME types, checked as a desktop finds them
  glabels-data  # the label-template library vennory stock reads (the package only recommends it)
)

vennory_missing_packages() {
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}\n' "$package" 2>/dev/null | grep -q '^install ok installed$' \
      || printf '%s\n' "$package"
  done
}

vennory_install_packages() {
  local missing
  mapfile -t missing < <(vennory_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Need root or sudo to install ${missing[*]}" >&2; return 1; }
    sudo=(sudo)
  fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}
