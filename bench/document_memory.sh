#!/usr/bin/env bash
# cvnsyn on documents far larger than its memory: one second inserted at the
# start, at a cursor in the middle and at the end of a 1 GB 16-bit WAV
# (96000 Hz stereo, 46 minutes), and the longest renders at 1000000 Hz
# stereo (DTMF/MF: 80 pauses of 5 s, 80 tones of 2 s with 2 s breaks;
# Simple: 60 s; FM: the 15 s sweep preset). Reports wall time and peak resident memory against targets:
#   peak resident memory <= 64 MiB in every case
#   each insertion into the 1 GB file <= 2 x the time of copying that file
#   with cp and syncing the copy to disk (cvnsyn syncs its result before it
#   replaces anything, so a bare cp, which leaves the copy in the page cache,
#   is shown beside it but is not the measure); medians of the same run
#
#   bench/document_memory.sh [ROUNDS]   (default 3; CVNSYN=path to use a built
#                                       program; WORK=folder for the files, /tmp)
# Builds a Release cvnsyn in build/bench-cli unless CVNSYN is given. The
# files (about 4 GB at the most) are removed at the end. Exits 1 when a target
# is missed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
rounds=${1:-3}

. "$top/bench/cli_common.sh"
require_tools python3 /usr/bin/time

make_work "${WORK:-/tmp}/cvnsyn-memory-XXXXXX"

# 2760 s of a 440 Hz sine, 96000 Hz stereo 16-bit: 1,059,840,044 bytes.
python3 - "$work/big.wav" <<'PY'
import math, struct, sys
rate, seconds = 96000, 2760
second = b"".join(struct.pack("<hh", v, v) for v in
                  (int(16000 * math.sin(2 * math.pi * 440 * n / rate)) for n in range(rate)))
data = len(second) * seconds
with open(sys.argv[1], "wb") as f:
    f.write(b"RIFF" + struct.pack("<I", 36 + data) + b"WAVEfmt " +
            struct.pack("<IHHIIHH", 16, 1, 2, rate, rate * 4, 4, 16) +
            b"data" + struct.pack("<I", data))
    for _ in range(seconds):
        f.write(second)
PY
frames=$(( 2760 * 96000 ))

largest() { sort -n | tail -1; }

names=(start cursor end)
: >"$work/cp.txt"
: >"$work/cp-sync.txt"
for name in "${names[@]}"; do : >"$work/$name.txt"; done
for ((round = 1; round <= rounds; round++)); do
    rm -f "$work/copy.wav"
    sync
    measure cp "$work/big.wav" "$work/copy.wav" >>"$work/cp.txt"
    rm -f "$work/copy.wav"
    sync
    measure sh -c 'cp "$1" "$2" && sync "$2"' - "$work/big.wav" "$work/copy.wav" \
        >>"$work/cp-sync.txt"
    rm -f "$work/copy.wav"
    for name in "${names[@]}"; do
        where=(--at "$name")
        [ "$name" = cursor ] && where=(--at cursor --cursor $(( frames / 2 + 12345 )))
        rm -f "$work/out.wav"
        sync
        measure "$CVNSYN" simple --into "$work/big.wav" "${where[@]}" --length 1 \
                --frequency 1000 --quiet -o "$work/out.wav" >>"$work/$name.txt"
        rm -f "$work/out.wav"
    done
done
rm -f "$work/big.wav"

render_once() {
    local name=$1
    shift
    : >"$work/$name.txt"
    rm -f "$work/out.wav"
    measure "$CVNSYN" "$@" --rate 1000000 --channels 2 --quiet -o "$work/out.wav" \
        >>"$work/$name.txt"
    rm -f "$work/out.wav"
}
pauses=$(printf ',%.0s' $(seq 80))
tones=$(printf '1%.0s' $(seq 80))
render_once dtmf-pauses dtmf --pause 5 --pause-character , "$pauses"
render_once dtmf-tones dtmf --tone 2 --break 2 --pause-character "" "$tones"
render_once simple-60s simple --length 60 --frequency 440
render_once fm-sweep fm --preset 13

cp_wall=$(cut -d' ' -f1 "$work/cp.txt" | median)
sync_wall=$(cut -d' ' -f1 "$work/cp-sync.txt" | median)
status=0
printf "1 GB WAV (96000 Hz stereo), %d rounds (medians); cp %.3f s, cp and sync %.3f s\n" \
    "$rounds" "$cp_wall" "$sync_wall"
for name in "${names[@]}" dtmf-pauses dtmf-tones simple-60s fm-sweep; do
    wall=$(cut -d' ' -f1 "$work/$name.txt" | median)
    rss=$(cut -d' ' -f2 "$work/$name.txt" | largest)
    line=$(awk -v n="$name" -v w="$wall" -v r="$rss" -v cp="$cp_wall" -v cs="$sync_wall" 'BEGIN {
        ok = r <= 64 * 1024
        text = sprintf("  %-12s %7.3f s  peak %6.1f MiB (at most 64): %s", n, w, r / 1024,
                       ok ? "met" : "MISSED")
        if (n == "start" || n == "cursor" || n == "end") {
            ratio = w / cs
            ok = ok && ratio <= 2
            text = text sprintf("; %.2f x cp and sync (at most 2): %s; %.2f x bare cp", ratio,
                                ratio <= 2 ? "met" : "MISSED", w / cp)
        }
        print (ok ? "ok " : "bad ") text
    }')
    [ "${line%% *}" = ok ] || status=1
    echo "${line#* }"
done
exit "$status"
