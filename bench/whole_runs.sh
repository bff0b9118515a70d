#!/usr/bin/env bash
# The label runs an operator makes, each as the whole process (`vennory sheet ...`), timed
# with /usr/bin/time -v: wall-clock seconds and peak resident memory. Run it on a Release
# build:  bench/whole_runs.sh build-rel/bin/vennory [repeats]
# The program folder and the exported files go to tmpfs (/dev/shm), saved sheets too, so
# the figures are the program's and not the disk's (BENCH_DISK=FOLDER adds the export on a
# real disk). The best of the repeats is printed.
set -euo pipefail
vennory=$(readlink -f "${1:?usage: bench/whole_runs.sh path/to/vennory [repeats]}")
repeats=${2:-3}
work=$(mktemp -d /dev/shm/vennory-bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

serial=(--prefix SN2026- --serial 100001)

# Times one process, `vennory ARGS...`, repeats times (calling $prepare before each when it
# is set); prints the best wall time and the lowest peak.
timed() {
    local name=$1; shift
    local best_s="" best_kb=""
    for ((i = 0; i < repeats; i++)); do
        ${prepare:-true}
        /usr/bin/time -v -o "$work/time" "$vennory" "$@" >/dev/null
        local wall kb
        wall=$(awk -F': ' '/Elapsed \(wall clock\)/ {n = split($2, p, ":"); s = 0; for (k = 1; k <= n; k++) s = s * 60 + p[k]; print s}' "$work/time")
        kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time")
        if [[ -z $best_s ]] || awk "BEGIN {exit !($wall < $best_s)}"; then best_s=$wall; fi
        if [[ -z $best_kb ]] || ((kb < best_kb)); then best_kb=$kb; fi
    done
    printf '%-46s %7.2f s %7d MB\n' "$name" "$best_s" $((best_kb / 1024))
}

# A label run from a fresh program folder, nothing left from the run before.
fresh() {
    rm -rf "$work/home" "$work"/*.TXM "$work"/*.pdf
    mkdir -p "$work/home"
}

run() {
    local name=$1; shift
    prepare=fresh timed "$name" sheet --home "$work/home" "${serial[@]}" "$@"
}

run "10,000 labels (2,500 rows x 4)" --count 2500 --copies 4
run "10,000 labels, --export" --count 2500 --copies 4 --export
run "10,000 labels, --export-format png" --count 2500 --copies 4 --export --export-format png
run "10,000 labels, --export-format svg" --count 2500 --copies 4 --export --export-format svg
run "10,000 labels, --export-format pdf" --count 2500 --copies 4 --export --export-format pdf
run "100,000 labels (25,000 rows x 4)" --count 25000 --copies 4
run "100,000 labels, --txm" --count 25000 --copies 4 --txm "$work/sheet.TXM"
run "100,000 labels, --pdf (A4)" --count 25000 --copies 4 --pdf "$work/sheet.pdf"

# Opening the saved sheet again (the dump reads it as the window's 打开 does).
fresh
"$vennory" sheet --home "$work/home" "${serial[@]}" --count 25000 --copies 4 --txm "$work/open.TXM" >/dev/null
timed "opening the 100,000-label sheet (dump)" dump "$work/open.TXM"

# A list of 100,000 codes from another system (`sheet --from`): with no copies the run
# loads the list into the data table and makes no labels, which is the load the operator
# waits for; with one copy each it makes the 100,000 labels too.
awk 'BEGIN {print "code,copies"; for (i = 1; i <= 100000; i++) printf "SN2026-%06d,0\n", i}' >"$work/list0.csv"
sed 's/,0$/,1/' "$work/list0.csv" >"$work/list1.csv"
prepare=fresh timed "100,000-line list, --from (no labels)" sheet --home "$work/home" --from "$work/list0.csv"
prepare=fresh timed "100,000-line list, --from (100,000 labels)" sheet --home "$work/home" --from "$work/list1.csv"

# A long table of short rows (one text column) printed to PDF: pages go to the file one at
# a time, so the peak is the loaded table's own (the same run refused for 1x1mm paper
# loads and paginates it and nothing more) and the time grows with the rows, not their
# square (1,000,000 against 2,000,000 rows).
make_long_table=$(dirname "$vennory")/make_long_table
if [[ -x $make_long_table ]]; then
    for rows in 1000000 2000000 "2000000 --empty"; do
        read -r rows kind <<<"$rows"
        rows_text=$(sed ':a;s/\B[0-9]\{3\}\>/,&/;ta' <<<"$rows")${kind:+ empty}
        "$make_long_table" "$rows" "$work/long$rows.TMD" $kind
        prepare="rm -f $work/long.pdf" timed "$rows_text-row table, print --pdf (A4)" \
            print "$work/long$rows.TMD" --pdf "$work/long.pdf"
        # Refused, so exit status 1 by design: timed once here, outside `timed`.
        /usr/bin/time -v -o "$work/time" "$vennory" print "$work/long$rows.TMD" --pdf "$work/long.pdf" \
            --paper 1x1mm >/dev/null 2>&1 || true
        printf '%-46s %7s   %7d MB\n' "$rows_text-row table, loaded and refused" "" \
            $(($(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time") / 1024))
        rm -f "$work/long$rows.TMD" "$work/long.pdf"
    done
else
    echo "make_long_table not built (cmake -DVENNORY_BENCH=ON): long-table runs skipped"
fi

# The export on a real disk, where each file's sync would be a disk wait: the batch is
# synced once. BENCH_DISK names a folder on the disk to measure (default: skipped).
if [[ -n ${BENCH_DISK:-} ]]; then
    disk=$(mktemp -d "$BENCH_DISK/vennory-bench.XXXXXX")
    fresh_on_disk() { rm -rf "$disk/home" && mkdir "$disk/home"; }
    prepare=fresh_on_disk timed "10,000 labels, --export, on $BENCH_DISK" sheet --home "$disk/home" \
        "${serial[@]}" --count 2500 --copies 4 --export
    rm -rf "$disk"
fi
