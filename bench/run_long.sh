#!/usr/bin/env bash
# cvnsyn run of many steps: a script of STEPS one-millisecond steps (8000 Hz
# mono, one line repeated), rendered without labels, with --labels, with
# --labels FILE.json and with --markers, and a script of STEPS / 5 different
# lines (about 8 MB at the default); reports each one's median wall time and
# peak memory against its targets:
#   --labels and --labels FILE.json take at most 1.5 x the time without
#   (the labels are linear in the steps), and every run peaks below 64 MiB
#
#   bench/run_long.sh [STEPS] [ROUNDS]   (default 1000000 and 3; CVNSYN=path
#                                         to use a built program)
# Builds a Release cvnsyn in build/bench-cli unless CVNSYN is given. Exits 1
# when a target is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
steps=${1:-1000000}
rounds=${2:-3}

. "$top/bench/cli_common.sh"
require_tools /usr/bin/time

make_work

printf 'simple --rate 8000 --length 0.001\nrepeat %d {\nsimple --length 0.001\n}\n' \
    $((steps - 1)) >"$work/script.txt"

awk -v lines=$((steps / 5)) 'BEGIN {
    print "simple --rate 8000 --length 0.001"
    for (i = 1; i < lines; ++i) {
        printf "simple --length 0.001 --frequency %d.%02d\n", 100 + int(i / 100), i % 100
    }
}' >"$work/lines_script.txt"

for kind in plain labels json markers lines; do
    : >"$work/$kind.txt"
done
for ((round = 1; round <= rounds; round++)); do
    measure "$CVNSYN" run "$work/script.txt" --quiet -o "$work/out.wav" >>"$work/plain.txt"
    measure "$CVNSYN" run "$work/script.txt" --quiet --labels "$work/l.txt" -o "$work/out.wav" \
        >>"$work/labels.txt"
    measure "$CVNSYN" run "$work/script.txt" --quiet --labels "$work/l.json" -o "$work/out.wav" \
        >>"$work/json.txt"
    measure "$CVNSYN" run "$work/script.txt" --quiet --markers -o "$work/out.wav" \
        >>"$work/markers.txt"
    measure "$CVNSYN" run "$work/lines_script.txt" --quiet -o "$work/out.wav" >>"$work/lines.txt"
done

report() {
    local wall rss
    wall=$(cut -d' ' -f1 "$work/$1.txt" | median)
    rss=$(cut -d' ' -f2 "$work/$1.txt" | sort -n | tail -1)
    echo "$1 $wall $rss"
}
{
    report plain
    report labels
    report json
    report markers
    report lines
} | awk -v steps="$steps" -v rounds="$rounds" '
    { wall[$1] = $2; rss[$1] = $3 }
    END {
        printf "%d one-millisecond steps at 8000 Hz mono (lines: %d different ones), %d rounds (medians; peak of any round)\n", steps, steps / 5, rounds
        missed = 0
        split("plain labels json markers lines", kinds, " ")
        for (i = 1; i <= 5; ++i) {
            k = kinds[i]
            fast = (k != "labels" && k != "json") || wall[k] <= 1.5 * wall["plain"]
            small = rss[k] < 65536
            printf "  %-8s %8.2f s  %7.1f MiB  %s\n", k, wall[k], rss[k] / 1024, (fast && small) ? "met" : "MISSED"
            missed = missed || !(fast && small)
        }
        exit missed ? 1 : 0
    }'
