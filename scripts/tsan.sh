#!/usr/bin/env bash
# The render tests under ThreadSanitizer (the tsan preset): the generators',
# the tools' and the render hash tests, with the sines of their renders taken
# ahead on helper threads at several thread counts and small batches
# (CVN_THREADS, CVN_SINE_BATCH), so that every hand-over between the render
# thread and the helpers runs many times. Exits 1 on a report or a failure.
#   scripts/tsan.sh
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
source "$top/scripts/dependencies.sh"
cvn_require_packages test
jobs=${CVN_JOBS:-$(nproc)}

cmake --preset tsan -S "$top" >/dev/null
cmake --build --preset tsan -j "$jobs" --target test_generators test_fm test_simple \
      test_render_hashes >/dev/null
bin="$top/build/tsan/tests"
export TSAN_OPTIONS="halt_on_error=1 abort_on_error=1"
status=0
for setting in "2 7" "4 61" "8 3"; do
    read -r threads batch <<<"$setting"
    for program in test_generators test_fm test_simple test_render_hashes; do
        log="$top/build/tsan/$program.$threads.log"
        if CVN_THREADS=$threads CVN_SINE_BATCH=$batch "$bin/$program" >"$log" 2>&1; then
            echo "ok      $program, $threads threads, batches of $batch"
        else
            echo "FAILED  $program, $threads threads, batches of $batch (see $log)"
            status=1
        fi
    done
done
exit $status
