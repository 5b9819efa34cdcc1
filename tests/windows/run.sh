#!/usr/bin/env bash
# Runs the Windows tests of a windows build under wine:
#   tests/windows/run.sh BUILD_DIR
# 1. a fresh wine prefix inside BUILD_DIR, owned by whoever runs this;
# 2. check_dll.sh on the modules in BUILD_DIR/bin;
# 3. the console test host (no display needed);
# 4. the test hosts that open windows, under Xvfb;
# 5. the scripts that drive cvnhost.exe with real input, under Xvfb.
# Prints each step's "N passed, N failed" and, last, the totals of all steps;
# exits nonzero when any check failed or any step could not run.
set -uo pipefail

build=$(cd "${1:?usage: run.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
bin=$build/bin
# A test host that hangs (a dialog waiting for a click) is stopped after this.
step_timeout=${CVN_WINE_TIMEOUT:-300}

export WINEPREFIX=$build/wineprefix
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEARCH=win32

passed=0
failed=0
summary_pattern='^([[:alnum:]_]+: )?([0-9]+) passed, ([0-9]+) failed'

# Adds a step's closing counts to the totals; a step that ended without them,
# or whose status says failure while its counts do not, counts one failure.
tally() {  # tally NAME STATUS OUTPUT_FILE
    local name=$1 status=$2 output=$3 line
    line=$(grep -E "$summary_pattern" "$output" | tail -n 1)
    if [[ $line =~ $summary_pattern ]]; then
        passed=$((passed + BASH_REMATCH[2]))
        failed=$((failed + BASH_REMATCH[3]))
        if [ "$status" -ne 0 ] && [ "${BASH_REMATCH[3]}" -eq 0 ]; then
            echo "FAILED $name: exit status $status"
            failed=$((failed + 1))
        fi
    else
        echo "FAILED $name: ended with status $status before its summary"
        failed=$((failed + 1))
    fi
}

stop_server() { wineserver -k 2>/dev/null || true; }
trap stop_server EXIT

echo "== wine prefix $WINEPREFIX"
stop_server
rm -rf "$WINEPREFIX"
source "$here/../../scripts/wine_prefix.sh"
if ! cvn_wine_prefix "$WINEPREFIX" >"$build/wineboot.log" 2>&1; then
    echo "FAILED wineboot (see $build/wineboot.log)"
    echo "0 passed, 1 failed"
    exit 1
fi

log=$(mktemp)
trap 'stop_server; rm -f "$log"' EXIT

echo "== DLL check"
"$here/check_dll.sh" "$bin" >"$log" 2>&1
status=$?
cat "$log"
tally check_dll $status "$log"

# Console test hosts: no display.
for host in plugin_host; do
    echo "== $host"
    (cd "$bin" && timeout "$step_timeout" wine "$host.exe") >"$log" 2>&1
    status=$?
    wineserver -w
    cat "$log"
    tally "$host" $status "$log"
done

# Test hosts that open windows: under Xvfb, inside wine's own desktop (on a
# bare Xvfb every dialog waits seconds for a window manager), with the server
# ended inside it, so that no server without a display is left for a later
# run. The desktop does not pass the host's exit status on: the closing
# "N passed, N failed" line decides, and a host that ends without it fails.
for host in $(cat "$bin/wine_test_hosts.txt"); do
    echo "== $host (Xvfb)"
    xvfb-run -a -s "-screen 0 800x600x24" \
        bash -c 'cd "$1" && timeout "$2" wine explorer /desktop=cvn-tests,800x600 "$3.exe"
                 status=$?; wineserver -w; exit $status' \
        run "$bin" "$step_timeout" "$host" >"$log" 2>&1
    status=$?
    cat "$log"
    tally "$host" $status "$log"
done

# Test scripts that drive cvnhost.exe from outside, as a person at the screen
# would (xdotool, the sound server): each under an Xvfb of its own, given the
# bin folder and the native cvnsyn (CVN_CVNSYN, or the native build's).
cvnsyn=${CVN_CVNSYN:-$here/../../build/native/cli/cvnsyn}
for script in "$here"/gui_*.sh; do
    [ -e "$script" ] || continue
    name=$(basename "$script" .sh)
    echo "== $name (Xvfb)"
    xvfb-run -a -s "-screen 0 1024x768x24" \
        timeout "$step_timeout" bash "$script" "$bin" "$cvnsyn" >"$log" 2>&1
    status=$?
    cat "$log"
    tally "$name" $status "$log"
done

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
