#!/usr/bin/env bash
# cvnsyn against writing its file: each figure a ratio of whole-process wall
# times, its runs alternating with the peer's (A B A B ...), the median of
# the pairs' ratios, with the lowest and highest pair's. Every run of either
# side writes a new file (the outputs of the run before removed first):
#   60 s of a 440 Hz sine, 96000 Hz stereo, against dd bs=1M conv=fsync of a
#     ready file of the same size                        target at most 1.6
#   the same sine on 2 processors (taskset -c 0,1, sox pinned too) against
#     sox's                                              target at most 0.22
#   FM configuration 13 over 60 s, 96000 Hz stereo, against sox's one sine
#                                                        target at most 0.35
#   a 10 ms render against sox's                         target at most 1.3
#   the bytes the 60 s sine's process writes (/proc/PID/io wchar) over the
#     output's size                                      target at most 1.15
# Every cvnsyn run's output is compared with the first: the same bytes.
#
#   bench/write_floor.sh [ROUNDS]      (default 15; CVNSYN=path to use a built program;
#                                      WORK=folder for the files, default /tmp)
# Builds a Release cvnsyn in build/bench-cli unless CVNSYN is given. Exits 1
# when a target is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-15}

. "$top/bench/cli_common.sh"
require_tools sox dd taskset python3 cmp

make_work "${WORK:-/tmp}/cvnsyn-floor-XXXXXX"

sine=(simple --rate 96000 --channels 2 --frequency 440 --length 60 --amplitude 0 --quiet)
fm=(fm --configuration 13 --rate 96000 --channels 2 --length 60 --quiet)
short=(simple --rate 96000 --channels 2 --frequency 440 --length 0.01 --amplitude 0 --quiet)
sox_sine=(sox -n -r 96000 -c 2 -b 16 "$work/sox.wav" synth 60 sine 440)
sox_short=(sox -n -r 96000 -c 2 -b 16 "$work/sox.wav" synth 0.01 sine 440)

# The wall seconds of one run of the command, from bash's clock.
wall() {
    local start=$EPOCHREALTIME
    "$@" >/dev/null 2>"$work/stderr.txt" || { cat "$work/stderr.txt" >&2; exit 2; }
    local end=$EPOCHREALTIME
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.6f\n", b - a }'
}

status=0
figures=0
# figure NAME TARGET PIN -- CVNSYN-WORDS... -- PEER...: PIN "" or a taskset list.
figure() {
    local name=$1 target=$2 pin=$3
    shift 4
    local a=() b=()
    while [ "$1" != "--" ]; do a+=("$1"); shift; done
    shift
    b=("$@")
    local prefix=()
    [ -n "$pin" ] && prefix=(taskset -c "$pin")
    figures=$((figures + 1))
    local first="$work/first-$figures.wav"
    : >"$work/pairs.txt"
    local round
    for ((round = 0; round <= rounds; round++)); do # round 0 warms up
        rm -f "$work/out.wav" "$work/sox.wav" "$work/dd.wav" # every run writes a new file
        local ta tb
        ta=$(wall "${prefix[@]}" "$CVNSYN" "${a[@]}" -o "$work/out.wav")
        if [ -f "$first" ]; then
            cmp -s "$work/out.wav" "$first" ||
                { echo "$name: the output changed between runs" >&2; exit 2; }
        else
            cp "$work/out.wav" "$first"
        fi
        tb=$(wall "${prefix[@]}" "${b[@]}")
        [ "$round" -gt 0 ] && echo "$ta $tb" >>"$work/pairs.txt"
    done
    local ma mb ratio spread
    ma=$(cut -d' ' -f1 "$work/pairs.txt" | median)
    mb=$(cut -d' ' -f2 "$work/pairs.txt" | median)
    ratio=$(awk '{ print $1 / $2 }' "$work/pairs.txt" | median)
    spread=$(awk '{ r = $1 / $2; if (NR == 1 || r < lo) lo = r; if (NR == 1 || r > hi) hi = r }
                  END { printf "%.3f-%.3f", lo, hi }' "$work/pairs.txt")
    awk -v n="$name" -v a="$ma" -v b="$mb" -v r="$ratio" -v s="$spread" -v t="$target" 'BEGIN {
        printf "  %-44s %.4f s  peer %.4f s  ratio %.3f (pairs %s; target at most %s)%s\n",
               n, a, b, r, s, t, r <= t ? "" : "  MISSED"
        exit r <= t ? 0 : 1 }' || status=1
}

# A ready file of the sine's size for dd.
"$CVNSYN" "${sine[@]}" -o "$work/ready.wav"

echo "cvnsyn against writing its file, $rounds alternating rounds (medians)"
figure "60 s sine against dd conv=fsync" 1.6 "" -- "${sine[@]}" -- \
    dd if="$work/ready.wav" of="$work/dd.wav" bs=1M conv=fsync status=none
figure "60 s sine on 2 processors against sox" 0.22 0,1 -- "${sine[@]}" -- "${sox_sine[@]}"
figure "FM configuration 13, 60 s, against sox's sine" 0.35 "" -- "${fm[@]}" -- "${sox_sine[@]}"
figure "a 10 ms render against sox's" 1.3 "" -- "${short[@]}" -- "${sox_short[@]}"

# The bytes written: a child's I/O counts go to its parent when it is reaped.
python3 - "$CVNSYN" "$work/out.wav" "${sine[@]}" <<'PY' || status=1
import os, subprocess, sys
def wchar():
    for line in open("/proc/self/io"):
        if line.startswith("wchar:"):
            return int(line.split()[1])
program, out, words = sys.argv[1], sys.argv[2], sys.argv[3:]
before = wchar()
subprocess.run([program, *words, "-o", out], check=True)
ratio = (wchar() - before) / os.path.getsize(out)
print("  %-44s %.3f (target at most 1.15)%s" % ("bytes written over the 60 s sine's size", ratio,
                                                "" if ratio <= 1.15 else "  MISSED"))
sys.exit(0 if ratio <= 1.15 else 1)
PY
exit $status
