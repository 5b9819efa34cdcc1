#!/usr/bin/env bash
# Builds the fuzz targets (clang with libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer; the fuzz preset) and runs each one for SECONDS
# (default 60), starting from its seed corpus in tests/fuzz/corpus/TARGET.
# New inputs go to build/fuzz/corpus/TARGET, crashes to build/fuzz/crashes/
# (copy one into tests/fuzz/corpus/TARGET to keep it as a test). Prints the
# executions of each target; exits 1 when any target found a crash.
# CVN_FUZZ_SEED fixes libFuzzer's seed (default: a new one each run).
#   scripts/fuzz.sh [SECONDS]
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages test
seconds=${1:-60}
case "$seconds" in
'' | *[!0-9]*) echo "usage: scripts/fuzz.sh [SECONDS]" >&2 && exit 2 ;;
esac

cmake --preset fuzz -S "$top" >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
bin="$top/build/fuzz/tests/fuzz"
work="$top/build/fuzz/corpus"
crashes="$top/build/fuzz/crashes"
mkdir -p "$crashes"
seed_option=()
[ -n "${CVN_FUZZ_SEED:-}" ] && seed_option=(-seed="$CVN_FUZZ_SEED")
status=0
for target in "$bin"/fuzz_*; do
    name=${target##*/fuzz_}
    log="$top/build/fuzz/$name.log"
    mkdir -p "$work/$name"
    result=ok
    if ! "$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
        -print_final_stats=1 "${seed_option[@]}" -artifact_prefix="$crashes/$name-" \
        "$work/$name" "$top/tests/fuzz/corpus/$name" >"$log" 2>&1; then
        result="CRASH (see $log)"
        status=1
    fi
    executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    printf '%-14s %10s executions in %s s  %s\n' "$name" "${executions:-?}" "$seconds" "$result"
    if [ "$status" -ne 0 ] && [ "$result" != ok ]; then
        grep -E "ERROR:|check failed|SUMMARY:|Test unit written" "$log" | head -5 || true
    fi
done
exit "$status"
