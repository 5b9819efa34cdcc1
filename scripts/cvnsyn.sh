#!/usr/bin/env bash
# Builds cvnsyn natively (installing what it needs) and runs it with the given
# arguments, e.g.  scripts/cvnsyn.sh simple --frequency 440 --length 2 -o a440.wav
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages main
build="$top/build/release"
if [ ! -f "$build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCVN_BENCHMARKS=OFF -DCVN_TESTS=OFF >&2
fi
# Everything the release build holds (cvnsyn and, with help2man, its man
# page), so that cmake --install of this folder finds all it installs.
cmake --build "$build" -j "$(nproc)" >&2
exec "$build/cli/cvnsyn" "$@"
