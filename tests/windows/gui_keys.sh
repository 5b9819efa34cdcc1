#!/usr/bin/env bash
# cvnhost.exe's Simple dialog used with the keys alone, with real X input
# (xdotool) inside wine's desktop on the Xvfb display that run.sh starts:
#   1. the dialog opens active (its caption in the active colour);
#      Alt+F, Ctrl+A, "1000", Enter writes a 1,000 Hz tone, and cvnhost exits 0;
#   2. Alt+W, Down three times (Triangle), Alt+F, "8000", Enter: the tool's
#      message box says why (closed with Enter), no file is written, and
#      cvnhost says why on its standard error and exits non-zero.
#   gui_keys.sh BIN_DIR CVNSYN
# cvnhost runs from a batch file, so that its exit status reaches us (wine's
# desktop does not pass it on). Prints "N passed, N failed"; every wait polls
# and has a bound.
set -uo pipefail
bin=$1
check_name=gui_keys
source "$(dirname "$0")/driven_checks.sh"

for tool in xdotool import convert winepath sox; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; summary; }
done

# The colour at x, y of the screen as "R G B" (0..255).
colour_at() {
    import -window root "$work/screen.png"
    convert "$work/screen.png" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1 \2 \3/p' | head -n 1
}

# Runs cvnhost's Simple dialog writing OUT.wav, in the background: its
# controls, standard error and exit status land in $work/{controls,err,status}.
start_host() {  # start_host NAME
    rm -f "$work/out.wav" "$work/status" "$work/host.out" "$work/err" "$work/controls"
    local exe bat
    exe=$(winepath -w "$bin/cvnhost.exe")
    bat=$work/$1.bat
    printf '%s\r\n' \
        "\"$exe\" simple --list-controls -o \"$(winepath -w "$work/out.wav")\" >\"$(winepath -w "$work/host.out")\" 2>\"$(winepath -w "$work/err")\"" \
        ">\"$(winepath -w "$work/status")\" echo %ERRORLEVEL%" >"$bat"
    (cd "$bin" && exec wine explorer /desktop=cvn-keys,1024x768 cmd /c "$(winepath -w "$bat")" \
        >/dev/null 2>&1) &
    host=$!
    controls_listed "$work/err" || summary
    # Drawn and still.
    settled_screen "$work/settled" 0.2 40
}

ended() { [ -s "$work/status" ]; }
# Presses Enter until the status is written (each message box closes with it).
enter_until_ended() {
    for _ in 1 2 3 4 5; do
        wait_for 3 ended && return 0
        xdotool key Return
    done
    wait_for 3 ended
}

# 1. A 1,000 Hz tone with the keys alone.
start_host tone
read -r -a l <<<"$(rect 76)" # the column's "Presets:" label, 8 pixels below the client's top
read -r -a rgb <<<"$(colour_at $((l[0] + 40)) $((l[1] - 16)))"
active_caption() { [ "${rgb[2]:-0}" -gt $((${rgb[0]:-0} + 40)) ]; }
check "the dialog opens active (caption ${rgb[*]:-none})" active_caption
xdotool key alt+f
sleep 0.3
xdotool key ctrl+a
xdotool type --delay 40 1000
sleep 0.3
xdotool key Return
check "OK writes the WAV" wait_for 30 test -s "$work/out.wav"
check "cvnhost ends after OK" enter_until_ended
exit_zero() { [ "$(tr -d '\r\n ' <"$work/status")" = 0 ]; }
check "cvnhost exits 0 after writing" exit_zero
thousand() {
    local f
    f=$(sox "$work/out.wav" -n stat 2>&1 | awk '/Rough   frequency/ { print $3 }')
    [ -n "$f" ] && [ "$f" -ge 995 ] && [ "$f" -le 1005 ]
}
check "the WAV holds a 1,000 Hz tone" thousand
wait_for 10 bash -c "! kill -0 $host 2>/dev/null"
host=

# 2. A triangle of 8,000 Hz at 44,100 Hz cannot be made: said, not written.
start_host triangle
xdotool key alt+w
sleep 0.3
xdotool key Down Down Down
sleep 0.3
xdotool key alt+f
sleep 0.3
xdotool type --delay 40 8000
sleep 0.3
xdotool key Return
# The tool's message box holds cvnhost until it is closed.
waits() { sleep 2; ! ended; }
check "OK shows the tool's message box, and cvnhost waits on it" waits
check "cvnhost ends after the message" enter_until_ended
check "no file is written" test ! -e "$work/out.wav"
exit_nonzero() { [ "$(tr -d '\r\n ' <"$work/status")" != 0 ]; }
check "cvnhost exits non-zero" exit_nonzero
says_why() {
    grep -qF "nothing was written: The triangle wave cannot be generated at a sample rate of 44,100 Hz" \
        "$work/err"
}
check "cvnhost says why on its standard error" says_why
if [ "$failed" -ne 0 ]; then
    echo "    stderr: $(cat "$work/err" 2>/dev/null)"
    echo "    status: $(cat "$work/status" 2>/dev/null)"
fi
summary
