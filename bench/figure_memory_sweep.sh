#!/bin/sh
# Draws each program's figure under address-space limits from 10 MB to 260 MB
# in steps of 2 MB and says every run that ended otherwise than with status 0
# and its figure, or with status 1, the one line "PROGRAM: Cannot allocate
# memory" (or "... while drawing f.png") and no figure or partial file left. Usage: bench/figure_memory_sweep.sh BUILD_DIR
# (a build with figures, not under AddressSanitizer, which needs an address
# space without a limit).
set -u
build=$(cd "${1:?usage: $0 BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'sample,locus,replicate,allele1,allele2\nS1,A,1,1,2\nS1,A,2,1,2\nS1,A,3,1,\nS2,A,1,3,\nS2,A,2,3,\nS2,A,3,3,4\n' \
    >"$work/pilot.csv"
bad=0
runs=0
sweep() {
    for limit in $(seq 10000 2000 260000); do
        folder="$work/run"
        rm -rf "$folder" && mkdir "$folder" && cp "$work/pilot.csv" "$folder"
        (cd "$folder" && ulimit -v "$limit" && "$@" --plot f.png --csv t.csv >/dev/null 2>errors)
        status=$?
        runs=$((runs + 1))
        said=$(cat "$folder/errors")
        left=$(cd "$folder" && ls | grep -v -e '^errors$' -e '^pilot.csv$' -e '^output.txt$' -e '^t.csv$' -e '^f.png$')
        if [ "$status" = 0 ] && [ -f "$folder/f.png" ] && [ -z "$left" ]; then
            continue
        fi
        name=$(basename "$1")
        case "$said" in
        "$name: Cannot allocate memory" | "$name: Cannot allocate memory while drawing f.png")
            [ "$status" = 1 ] && [ ! -f "$folder/f.png" ] && [ -z "$left" ] && continue ;;
        esac
        bad=$((bad + 1))
        echo "$1 under $limit KiB: status $status, said '$said', left '$left'"
    done
}
sweep "$build/calculator/ortavin" 1 1 20 1 5 0.95
sweep "$build/scan/ortavin_scan" 1 0 1 0.5 0.01
sweep "$build/pilot/ortavin_pilot" pilot.csv
sweep "$build/plan/ortavin_plan" --r1 0.9 --r2 0.95 --loci 3 --heterozygosity 0.7
echo "$runs runs, $bad ended otherwise"
[ "$bad" = 0 ]
