#!/usr/bin/env bash
# Every built-in FM preset, 60 s at 96000 Hz stereo into a WAV, with its
# sines on one thread (before) and with the default thread count (after),
# runs alternating; prints the median wall times, their ratio and the peak
# memory of each side (bound: 64 MiB).
#
#   bench/fm_presets_threads.sh [ROUNDS]   (default 5; CVNSYN=path to use a built program;
#                                          BEFORE=path of another program for the
#                                          before side, else CVN_THREADS=1 of the same)
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-5}

. "$top/bench/cli_common.sh"
require_tools /usr/bin/time

make_work
before=${BEFORE:-$CVNSYN}
presets=$("$CVNSYN" presets fm | awk '/built-in:/ { on = 1; next } /^  [a-z]/ { on = 0 } on { print $1 }')

status=0
printf "%-4s %10s %10s %7s %9s %9s\n" row before after ratio "MiB bef" "MiB aft"
for row in $presets; do
    job=(fm --preset "$row" --rate 96000 --channels 2 --length 60 --quiet)
    : >"$work/before.txt"
    : >"$work/after.txt"
    for ((round = 1; round <= rounds; round++)); do
        rm -f "$work/out.wav"
        CVN_THREADS=1 measure "$before" "${job[@]}" -o "$work/out.wav" >>"$work/before.txt"
        rm -f "$work/out.wav"
        (unset CVN_THREADS; measure "$CVNSYN" "${job[@]}" -o "$work/out.wav") >>"$work/after.txt"
    done
    b=$(cut -d' ' -f1 "$work/before.txt" | median)
    a=$(cut -d' ' -f1 "$work/after.txt" | median)
    rb=$(cut -d' ' -f2 "$work/before.txt" | sort -n | tail -1)
    ra=$(cut -d' ' -f2 "$work/after.txt" | sort -n | tail -1)
    awk -v row="$row" -v b="$b" -v a="$a" -v rb="$rb" -v ra="$ra" 'BEGIN {
        ok = rb <= 65536 && ra <= 65536
        printf "%-4s %9.4fs %9.4fs %7.3f %9.1f %9.1f%s\n", row, b, a, a / b, rb / 1024, ra / 1024,
               ok ? "" : "  MISSED"
        exit ok ? 0 : 1 }' || status=1
done
exit $status
