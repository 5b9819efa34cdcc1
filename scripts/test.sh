#!/usr/bin/env bash
# Builds and runs every test: natively (CTest), with AddressSanitizer and
# UndefinedBehaviorSanitizer, the render tests with ThreadSanitizer, the
# format check, a fixed number of runs of each fuzz target and of cvnsyn on
# random WAV files (native and sanitizer builds), and the Windows
# DLLs under wine. Every step runs whatever an earlier one said, so that one
# failure does not hide what the others say; the run fails at the end, naming
# each step that failed.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages test
jobs=$(nproc)
# Executions of each fuzz target in the smoke: a count, not a time, so that
# the outcome does not depend on the machine's speed.
fuzz_runs=${CVN_FUZZ_RUNS:-20000}
# Cases of the WAV fuzz of cvnsyn in each build, from seed 1.
wav_fuzz_cases=${CVN_WAV_FUZZ_CASES:-300}

failed_steps=()
step() {  # step NAME COMMAND...: runs it, notes a failure, goes on
    local name=$1
    shift
    echo "== $name"
    if ! "$@"; then
        echo "FAILED: $name"
        failed_steps+=("$name")
        return 1
    fi
}

# A build folder configured with another generator (before the presets named
# Ninja) is configured afresh; its other contents stay.
cvn_fresh_generator() {  # cvn_fresh_generator BUILD_DIR
    local cache=$1/CMakeCache.txt
    if [ -f "$cache" ] && ! grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache"; then
        rm -rf "$cache" "$1/CMakeFiles"
    fi
}

build() {  # build PRESET
    cvn_fresh_generator "$top/build/$1"
    cmake --preset "$1" -S "$top" >/dev/null && cmake --build --preset "$1" -j "$jobs"
}

step "format check" "$top/scripts/check_format.sh" || true

for preset in native sanitize; do
    if step "$preset build" build "$preset"; then
        step "$preset tests" ctest --preset "$preset" -j "$jobs" || true
        step "$preset WAV fuzz of cvnsyn ($wav_fuzz_cases cases)" \
            "$top/scripts/wav_fuzz.sh" "$wav_fuzz_cases" --preset "$preset" || true
    fi
done

step "ThreadSanitizer (render tests)" "$top/scripts/tsan.sh" || true

step "fuzz smoke (libFuzzer, $fuzz_runs runs per target)" \
    "$top/scripts/fuzz.sh" --runs "$fuzz_runs" || true

if step "windows build" build windows; then
    step "windows tests (wine)" "$top/tests/windows/run.sh" "$top/build/windows" || true
fi

if [ "${#failed_steps[@]}" -ne 0 ]; then
    printf 'FAILED steps: %s\n' "${failed_steps[@]}"
    exit 1
fi
echo "== every step passed"
