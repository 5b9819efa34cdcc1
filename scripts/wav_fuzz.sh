#!/usr/bin/env bash
# Runs cvnsyn on random WAV files as a user does and reads every result back
# with libsndfile (tests/wav_fuzz/cvnsyn_wav_fuzz.cpp: random chunk layouts
# and sample formats; the samples before and after the insertion and the
# markers compared with the input's; hangs, signals and silent failures
# caught). A fixed number of cases from a fixed seed, so that the same tree
# gives the same cases on any machine:
#   scripts/wav_fuzz.sh [COUNT [SEED]] [--preset PRESET]
# COUNT defaults to 300, SEED to 1, PRESET to native (sanitize runs the
# sanitizer build of cvnsyn). Exits 1 when a case failed; its input is kept
# and named in the output.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
usage() { echo "usage: scripts/wav_fuzz.sh [COUNT [SEED]] [--preset PRESET]" >&2 && exit 2; }
is_count() { case "$1" in '' | *[!0-9]*) return 1 ;; esac; }

count=300
seed=1
preset=native
numbers=()
while [ $# -gt 0 ]; do
    case "$1" in
    --preset)
        [ $# -ge 2 ] || usage
        preset=$2
        shift 2
        ;;
    *)
        is_count "$1" || usage
        numbers+=("$1")
        shift
        ;;
    esac
done
[ ${#numbers[@]} -le 2 ] || usage
[ ${#numbers[@]} -ge 1 ] && count=${numbers[0]}
[ ${#numbers[@]} -ge 2 ] && seed=${numbers[1]}

cmake --preset "$preset" -S "$top" >/dev/null
cmake --build --preset "$preset" -j 6 --target cvnsyn_wav_fuzz >/dev/null
build="$top/build/$preset"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/cvnsyn-wav-fuzz-XXXXXX")
if "$build/tests/wav_fuzz/cvnsyn_wav_fuzz" "$build/cli/cvnsyn" "$scratch" "$seed" "$count"; then
    rm -rf "$scratch"
else
    echo "wav fuzz: failing inputs kept in $scratch" >&2
    exit 1
fi
