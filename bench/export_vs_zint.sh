#!/usr/bin/env bash
# The export of 10,000 labels (2,500 rows x 4 copies) as the whole process, beside Zint's
# batch mode writing the same 10,000 texts, in turns (ours, Zint's, ours, ...) so that both
# see the same machine, for bitmaps and for PNG. Run it on a Release build:
#   bench/export_vs_zint.sh build-rel/bin/vennory [repeats]
# Everything goes to tmpfs (/dev/shm), so the figures are the programs' and not the disk's.
# Each run writes over the files of the run before, as an operator's next export does
# (BENCH_FRESH=1 starts every run from an empty folder instead; the emptying is not timed).
# Prints the best wall time of each and the ratio ours / Zint's.
set -euo pipefail
vennory=$(readlink -f "${1:?usage: bench/export_vs_zint.sh path/to/vennory [repeats]}")
repeats=${2:-5}
command -v zint >/dev/null || { echo "zint is not installed" >&2; exit 1; }
work=$(mktemp -d /dev/shm/vennory-export.XXXXXX)
trap 'rm -rf "$work"' EXIT

awk 'BEGIN {for (i = 100001; i <= 102500; i++) for (c = 0; c < 4; c++) printf "SN2026-%d\n", i}' >"$work/texts.txt"
mkdir -p "$work/home" "$work/zint"

# Wall seconds of one run of the command.
seconds() {
    /usr/bin/time -f %e -o "$work/time" "$@" >/dev/null 2>&1
    cat "$work/time"
}

for format in bmp png; do
    best_ours="" best_zint=""
    for ((i = 0; i < repeats; i++)); do
        if [[ ${BENCH_FRESH:-0} == 1 ]]; then rm -rf "$work/home/barcode" "$work/zint"/*; fi
        ours=$(seconds "$vennory" sheet --home "$work/home" --prefix SN2026- --serial 100001 --count 2500 \
            --copies 4 --export --export-format "$format")
        theirs=$(seconds zint --batch -b 8 --filetype="${format^^}" -i "$work/texts.txt" -o "$work/zint/~~~~~.$format")
        if [[ -z $best_ours ]] || awk "BEGIN {exit !($ours < $best_ours)}"; then best_ours=$ours; fi
        if [[ -z $best_zint ]] || awk "BEGIN {exit !($theirs < $best_zint)}"; then best_zint=$theirs; fi
    done
    awk -v f="$format" -v a="$best_ours" -v b="$best_zint" \
        'BEGIN {printf "%-4s vennory %6.2f s   zint %6.2f s   ratio %.2f\n", f, a, b, a / b}'
done
