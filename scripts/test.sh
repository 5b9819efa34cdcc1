#!/usr/bin/env bash
# Builds and runs every test: natively (CTest), with AddressSanitizer and
# UndefinedBehaviorSanitizer, the format check, a few seconds of each fuzz
# target, and the Windows DLLs under wine.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages test
jobs=$(nproc)

# The format check runs first but fails the run only at the end, so that one
# unformatted line does not hide what the tests say.
echo "== format check"
format_status=0
"$top/scripts/check_format.sh" || format_status=1

# A build folder configured with another generator (before the presets named
# Ninja) is configured afresh; its other contents stay.
cvn_fresh_generator() {  # cvn_fresh_generator BUILD_DIR
    local cache=$1/CMakeCache.txt
    if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        rm -rf "$cache" "$1/CMakeFiles"
    fi
}

for preset in native sanitize; do
    echo "== $preset build"
    cvn_fresh_generator "$top/build/$preset"
    cmake --preset "$preset" -S "$top" >/dev/null
    cmake --build --preset "$preset" -j "$jobs"
    echo "== $preset tests"
    ctest --preset "$preset" -j "$jobs"
done

# Each fuzz target for a few seconds, from a fixed seed so that the test run
# does not pass or fail on the luck of the draw (scripts/fuzz.sh SECONDS runs
# them longer, from new seeds, to find what is new).
echo "== fuzz smoke (libFuzzer, 3 s per target)"
CVN_FUZZ_SEED=1 "$top/scripts/fuzz.sh" 3

echo "== windows build"
cvn_fresh_generator "$top/build/windows"
cmake --preset windows -S "$top" >/dev/null
cmake --build --preset windows -j "$jobs"
echo "== windows tests (wine)"
"$top/tests/windows/run.sh" "$top/build/windows"
exit "$format_status"
