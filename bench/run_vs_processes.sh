#!/usr/bin/env bash
# cvnsyn run against the chain of separate processes it replaces: a script of
# 100 short steps (simple, dtmf and fm, 8000 Hz mono) rendered by one
# `cvnsyn run`, beside 100 cvnsyn processes, each after the first --into the
# result --at end. Runs alternate (run, chain, run, ...); reports the median
# wall times and their ratio against its target:
#   wall time of the chain >= 10 x that of cvnsyn run
#
#   bench/run_vs_processes.sh [ROUNDS]   (default 7; CVNSYN=path to use a built program)
# Builds a Release cvnsyn in build/bench-cli unless CVNSYN is given. Exits 1
# when the target is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}

. "$top/bench/cli_common.sh"
require_tools /usr/bin/time

make_work

# The steps, one per line; the first makes the document.
{
    echo "simple --rate 8000 --frequency 1000 --length 0.02"
    for ((i = 1; i < 100; i++)); do
        case $((i % 4)) in
            0) echo "simple --frequency $((200 + i * 10)) --amplitude -12 --length 0.02" ;;
            1) echo "simple --amplitude -96 --length 0.01" ;;
            2) echo "dtmf --tone 0.04 --break 0.02 $((i % 10))" ;;
            3) echo "fm --preset 0" ;;
        esac
    done
} >"$work/script.txt"

# The same steps as separate processes.
{
    echo "set -e"
    first=1
    while read -r command options; do
        if [ $first = 1 ]; then
            echo "\"\$CVNSYN\" $command $options --quiet -o \"\$OUT\""
            first=0
        else
            echo "\"\$CVNSYN\" $command --into \"\$OUT\" --at end $options --quiet -o \"\$OUT\""
        fi
    done <"$work/script.txt"
} >"$work/chain.sh"

: >"$work/run.txt"
: >"$work/chain.txt"
for ((round = 1; round <= rounds; round++)); do
    rm -f "$work/run.wav" "$work/chain.wav"
    measure "$CVNSYN" run "$work/script.txt" --quiet -o "$work/run.wav" >>"$work/run.txt"
    CVNSYN=$CVNSYN OUT="$work/chain.wav" measure bash "$work/chain.sh" >>"$work/chain.txt"
    cmp -s "$work/run.wav" "$work/chain.wav" || { echo "the two results differ" >&2; exit 2; }
done

run_wall=$(cut -d' ' -f1 "$work/run.txt" | median)
chain_wall=$(cut -d' ' -f1 "$work/chain.txt" | median)
awk -v r="$run_wall" -v c="$chain_wall" -v rounds="$rounds" 'BEGIN {
    ratio = c / r
    printf "100 short steps at 8000 Hz mono, %d alternating rounds (medians)\n", rounds
    printf "  cvnsyn run          %.4f s\n  100 processes       %.4f s\n", r, c
    printf "  ratio               %.1f (target at least 10): %s\n", ratio, (ratio >= 10) ? "met" : "MISSED"
    exit (ratio >= 10) ? 0 : 1
}'
