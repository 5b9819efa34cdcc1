#!/usr/bin/env bash
# cvnsyn plot of a 60 s file against reading the same file through once
# (sox to a null output): what the picture costs beyond decoding the audio.
# Files at 44100 Hz mono and 96000 Hz stereo; farm-bench pairs the runs.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
source "$top/bench/cli_common.sh"

make_work
for spec in "44100 1" "96000 2"; do
    read -r rate channels <<<"$spec"
    file="$work/fm-$rate-$channels.wav"
    "$CVNSYN" fm --preset "FM horn" --length 60 --rate "$rate" --channels "$channels" --quiet \
        -o "$file"
    echo "== cvnsyn plot, 60 s at $rate Hz, $channels channel(s), vs sox reading it"
    farm-bench -n 7 --vs "sox $file -n" -- "$CVNSYN" plot "$file" -o "$work/picture.png"
done
