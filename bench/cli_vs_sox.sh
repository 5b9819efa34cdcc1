#!/usr/bin/env bash
# cvnsyn beside sox on the same job: 60 s of a 440 Hz sine at 96000 Hz,
# stereo, 16-bit WAV. Runs alternate (cvnsyn, sox, cvnsyn, ...) so that both
# see the same machine state; reports the median wall times, their ratio and
# cvnsyn's peak memory against its targets:
#   wall time of cvnsyn <= 0.45 x that of sox
#   peak resident memory of cvnsyn <= the output's size + 32 MiB
#
#   bench/cli_vs_sox.sh [ROUNDS]        (default 7; CVNSYN=path to use a built program)
# Builds a Release cvnsyn in build/bench-cli unless CVNSYN is given. Exits 1
# when a target is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-7}

. "$top/bench/cli_common.sh"
require_tools sox /usr/bin/time

make_work

: >"$work/cvnsyn.txt"
: >"$work/sox.txt"
for ((round = 1; round <= rounds; round++)); do
    # Each run writes a new file, as a render usually does (replacing an
    # existing one adds the file system's cost of dropping it to either side).
    rm -f "$work/cvnsyn.wav" "$work/sox.wav"
    measure "$CVNSYN" simple --rate 96000 --channels 2 --frequency 440 --length 60 \
            --amplitude 0 --quiet -o "$work/cvnsyn.wav" >>"$work/cvnsyn.txt"
    cvnsyn_bytes=$(stat -c %s "$work/cvnsyn.wav")
    rm -f "$work/cvnsyn.wav"
    measure sox -n -r 96000 -c 2 -b 16 "$work/sox.wav" synth 60 sine 440 >>"$work/sox.txt"
done

cvnsyn_wall=$(cut -d' ' -f1 "$work/cvnsyn.txt" | median)
sox_wall=$(cut -d' ' -f1 "$work/sox.txt" | median)
cvnsyn_rss=$(cut -d' ' -f2 "$work/cvnsyn.txt" | sort -n | tail -1)
output_bytes=$cvnsyn_bytes
limit_kib=$(( output_bytes / 1024 + 32 * 1024 ))

awk -v c="$cvnsyn_wall" -v s="$sox_wall" -v rss="$cvnsyn_rss" -v out="$output_bytes" \
    -v limit="$limit_kib" -v rounds="$rounds" 'BEGIN {
    ratio = c / s
    printf "60 s of 440 Hz at 96000 Hz stereo, %d alternating rounds (medians)\n", rounds
    printf "  cvnsyn  %.4f s\n  sox     %.4f s\n", c, s
    printf "  ratio   %.3f (target at most 0.45): %s\n", ratio, ratio <= 0.45 ? "met" : "MISSED"
    printf "  cvnsyn peak memory %.1f MiB for a %.1f MiB file (target at most %.1f MiB): %s\n",
           rss / 1024, out / 1048576, limit / 1024, rss <= limit ? "met" : "MISSED"
    exit (ratio <= 0.45 && rss <= limit) ? 0 : 1
}'
