#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz preset) and runs each one from its seed
# corpus in tests/fuzz/corpus/TARGET, in one of two ways:
#   scripts/fuzz.sh [SECONDS]   a hunt: each target for SECONDS (default 60),
#                               from a new seed each run unless CVN_FUZZ_SEED
#                               is set; new inputs are kept in
#                               build/fuzz/corpus/TARGET for the next hunt
#   scripts/fuzz.sh --runs N    a smoke: each target for N executions from a
#                               fixed seed (CVN_FUZZ_SEED, default 1) and the
#                               seed corpus alone, so that the same tree gives
#                               the same executions on any machine
# Crashes go to build/fuzz/crashes/ (copy one into tests/fuzz/corpus/TARGET to
# keep it as a test). Prints the executions of each target; exits 1 when any
# target found a crash, a hang (an input that runs 20 s) or a leak.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages test
usage() { echo "usage: scripts/fuzz.sh [SECONDS] | --runs N" >&2 && exit 2; }
is_count() { case "$1" in '' | *[!0-9]*) return 1 ;; esac; }

runs=""
seconds=60
if [ "${1:-}" = --runs ]; then
    runs=${2:-}
    is_count "$runs" || usage
    [ $# -eq 2 ] || usage
elif [ $# -ge 1 ]; then
    seconds=$1
    is_count "$seconds" || usage
    [ $# -eq 1 ] || usage
fi

# The build's output is shown only when it fails.
build_log="$top/build/fuzz-build.log"
mkdir -p "$top/build"
if ! { cmake --preset fuzz -S "$top" && cmake --build --preset fuzz -j "$(nproc)"; } \
    >"$build_log" 2>&1; then
    grep -E "error|FAILED" "$build_log" | head -20 >&2 || tail -20 "$build_log" >&2
    echo "the fuzz build failed (see $build_log)" >&2
    exit 1
fi
bin="$top/build/fuzz/tests/fuzz"
crashes="$top/build/fuzz/crashes"
mkdir -p "$crashes"
if [ -n "$runs" ]; then
    # A smoke starts from an empty folder for new inputs each time: what an
    # earlier hunt found must not change what the smoke executes.
    work=$(mktemp -d "$top/build/fuzz/smoke.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    limit=(-runs="$runs" -seed="${CVN_FUZZ_SEED:-1}")
    measure="$runs runs"
else
    work="$top/build/fuzz/corpus"
    limit=(-max_total_time="$seconds")
    [ -n "${CVN_FUZZ_SEED:-}" ] && limit+=(-seed="$CVN_FUZZ_SEED")
    measure="$seconds s"
fi
status=0
for target in "$bin"/fuzz_*; do
    name=${target##*/fuzz_}
    log="$top/build/fuzz/$name.log"
    mkdir -p "$work/$name"
    result=ok
    started=$SECONDS
    if ! "$target" "${limit[@]}" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$crashes/$name-" \
        "$work/$name" "$top/tests/fuzz/corpus/$name" >"$log" 2>&1; then
        result="FAILED (see $log)"
        status=1
    fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    printf '%-14s %10s executions (%s) in %3d s  %s\n' "$name" "${executions:-?}" \
        "$measure" $((SECONDS - started)) "$result"
    if [ "$result" != ok ]; then
        grep -E "ERROR:|check failed|SUMMARY:|Test unit written|ALARM" "$log" | head -5 || true
    fi
done
exit "$status"
