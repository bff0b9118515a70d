#!/usr/bin/env bash
# vennory verify on the 10,000-label PDF against the pair an operator would use without it:
# pdftoppm -r 300 (grey) and zbarimg over every page. Both are whole processes timed with
# /usr/bin/time -v, one after the other, and both counts of symbols found are printed
# (zbarimg reports identical symbols of a page once). Run it on a Release build:
#   bench/verify_pdf.sh build-rel/bin/vennory
# The PDF and the page pictures of pdftoppm go to tmpfs (/dev/shm), so the disk is not timed.
set -euo pipefail
vennory=$(readlink -f "${1:?usage: bench/verify_pdf.sh path/to/vennory}")
work=$(mktemp -d /dev/shm/vennory-verify.XXXXXX)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen

mkdir -p "$work/home" "$work/pages"
"$vennory" sheet --home "$work/home" --serial 1 --count 10000 --copies 1 --pdf "$work/labels.pdf" >/dev/null
echo "labels.pdf: $(pdfinfo "$work/labels.pdf" | awk '/^Pages:/ {print $2}') pages, 10000 labels"

seconds() { awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s}' "$1"; }
megabytes() { awk -F': ' '/Maximum resident set size/ {print int($2 / 1024)}' "$1"; }

/usr/bin/time -v -o "$work/verify.time" "$vennory" verify "$work/labels.pdf" >"$work/verify.out" 2>/dev/null
/usr/bin/time -v -o "$work/pair.time" sh -c \
    "pdftoppm -r 300 -gray '$work/labels.pdf' '$work/pages/p' && zbarimg -q '$work'/pages/p-*.pgm >'$work/zbar.out' 2>/dev/null || true"

verify_s=$(seconds "$work/verify.time")
pair_s=$(seconds "$work/pair.time")
printf '%-28s %8.1f s %6d MB %6d symbols\n' "vennory verify" "$verify_s" "$(megabytes "$work/verify.time")" \
    "$(wc -l <"$work/verify.out")"
printf '%-28s %8.1f s %6d MB %6d symbols\n' "pdftoppm -r 300 + zbarimg" "$pair_s" "$(megabytes "$work/pair.time")" \
    "$(grep -c '^CODE-39:' "$work/zbar.out" || true)"
awk "BEGIN {printf \"ratio verify / pair: %.2f\\n\", $verify_s / $pair_s}"
