#!/usr/bin/env bash
# The FM dialog of cvnhost.exe driven with real X input, as a person would:
# inside wine's desktop on the Xvfb display (run.sh starts it under
# xvfb-run), xdotool drags the amplitude fader, clicks the length spinner,
# clicks the configuration trackbar beside its thumb, drags an envelope point,
# saves the values under a name and presses OK. Then:
#   - each action changed the screen only where its controls are (and the
#     status line, and the control that lost the focus);
#   - the saved preset holds what the actions set;
#   - the WAV that cvnhost wrote equals cvnsyn's render of that preset.
#   gui_input.sh BIN_DIR CVNSYN
# Prints "N passed, N failed". Every wait polls and has a bound.
set -uo pipefail
bin=$1
cvnsyn=$2
check_name=gui_input
source "$(dirname "$0")/driven_checks.sh"

shot() { import -window root "$work/$1.png"; }
# The screen once it has stopped changing (two pictures 0.15 s apart agree).
settled_shot() { settled_screen "$work/$1" 0.15 40; }  # settled_shot NAME

# Whether everything that differs between two pictures lies inside the
# rectangles of the given controls (each widened by 3 pixels for borders and
# focus marks).
changed_only_at() {  # changed_only_at BEFORE AFTER ID...
    local before=$work/$1.png after=$work/$2.png
    shift 2
    [ "$(compare -metric AE "$before" "$after" null: 2>&1)" = 0 ] && return 0
    local mask=$work/mask.png draw=() id r
    for id in "$@"; do
        read -r -a r <<<"$(rect "$id")"
        draw+=(-draw "rectangle $((r[0] - 3)),$((r[1] - 3)) $((r[2] + 2)),$((r[3] + 2))")
    done
    # The difference outside the allowed rectangles: painted black there first.
    convert "$before" "$after" -compose difference -composite -threshold 0 \
        -fill black "${draw[@]}" "$mask"
    local outside
    outside=$(convert "$mask" -format "%[fx:mean>0?1:0]" info:)
    if [ "$outside" != 0 ]; then
        echo "    changed outside controls $*: $(convert "$mask" -format "%@" info:)"
        return 1
    fi
}

# A control's middle, and points in it, for xdotool.
middle_x() { local r; read -r -a r <<<"$(rect "$1")"; echo $(((r[0] + r[2]) / 2)); }

for tool in xdotool import convert compare winepath sox; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; summary; }
done
[ -x "$cvnsyn" ] || { fail "no cvnsyn at $cvnsyn (build the native preset first)"; summary; }

config=$work/config
mkdir -p "$config/cvnsyn"
presets=$(winepath -w "$config/cvnsyn")
out=$(winepath -w "$work/out.wav")
(cd "$bin" && exec wine explorer /desktop=cvn-input,1024x768 cvnhost.exe fm --preset 2 \
    --list-controls --presets "$presets" -o "$out" >"$work/host.out" 2>"$work/host.err") &
host=$!

controls_listed "$work/host.err" || summary
# The dialog drawn (the Preview button's middle no longer the desktop's
# colour), then still.
read -r -a p <<<"$(rect 74)"
shown() {
    shot shown
    [ "$(convert "$work/shown.png" -format "%[pixel:p{$(((p[0] + p[2]) / 2)),$(((p[1] + p[3]) / 2))}]" info:)" != \
      "$(convert "$work/shown.png" -format "%[pixel:p{1,1}]" info:)" ]
}
check "the dialog shows" wait_for 30 shown
check "the dialog settles" settled_shot start

# 1. The amplitude fader (108), -2.0 dB: its thumb's top edge is 20 / 960 of
#    the way down its track (6 pixels shorter than the fader); dragged 30
#    pixels down from the thumb's middle.
read -r -a f <<<"$(rect 108)"
room=$((f[3] - f[1] - 6))
edge=$((20 * room / 960))
thumb=$((f[1] + edge + 3))
x=$(middle_x 108)
xdotool mousemove "$x" "$thumb" mousedown 1 mousemove "$x" $((thumb + 10)) \
    mousemove "$x" $((thumb + 20)) mousemove "$x" $((thumb + 30)) mouseup 1
check "the fader's drag settles" settled_shot fader
# The length edit (100) had the focus, and its caret blinks until the fader takes it.
check "the fader's drag changed only the fader, its readout and the edit it took the focus from" \
    changed_only_at start fader 108 109 121 100
# The thumb's edge is then 30 pixels further down: that many tenths of a dB
# below 0, rounded.
amplitude=$(((2 * (edge + 30) * 960 + room) / (2 * room)))

# 2. The length spinner (101): its upper half, once: 1.000 s becomes 1.001 s.
read -r -a s <<<"$(rect 101)"
xdotool mousemove "$(middle_x 101)" $((s[1] + 2)) click 1
check "the spinner's click settles" settled_shot spinner
check "the spinner's click changed only the spinner, the length and the time axis" \
    changed_only_at fader spinner 101 100 111 121

# 3. The configuration trackbar (112), at 3: a click right of its thumb pages
#    to 4; the diagram and the operators' buttons follow, and the fader gives
#    up the focus.
read -r -a t <<<"$(rect 112)"
xdotool mousemove $((t[2] - 4)) $(((t[1] + t[3]) / 2)) click 1
check "the trackbar's click settles" settled_shot trackbar
check "the trackbar's click changed only the configuration's controls" \
    changed_only_at spinner trackbar 112 116 120 140 141 142 143 108 121

# 4. The envelope (110) of operator 1: its point (288, 23) dragged 20 pixels
#    right and 30 up. Positions 0..500 run across and levels 0..100 up the
#    client area, 3 pixels in from each side.
read -r -a e <<<"$(rect 110)"
across=$((e[2] - e[0] - 7))
up=$((e[3] - e[1] - 7))
px=$((e[0] + 3 + (288 * across + 250) / 500))
py=$((e[1] + 3 + up - (23 * up + 50) / 100))
xdotool mousemove "$px" "$py" mousedown 1 mousemove $((px + 10)) $((py - 15)) \
    mousemove $((px + 20)) $((py - 30)) mouseup 1
check "the envelope's drag settles" settled_shot envelope
check "the envelope's drag changed only the envelope, its status line and the trackbar" \
    changed_only_at trackbar envelope 110 121 112

# 5. The values saved under a name typed into the preset list (71), then OK.
read -r -a l <<<"$(rect 71)"
xdotool mousemove $((l[0] + 20)) $(((l[1] + l[3]) / 2)) click 1 key End shift+Home BackSpace
xdotool type --delay 20 "by hand"
xdotool mousemove "$(middle_x 72)" $(($(rect 72 | cut -d' ' -f2) + 5)) click 1
saved() { grep -qF 'by\x20hand' "$config/cvnsyn/presets.txt" 2>/dev/null; } # the store's quoting
check "Save stores the values" wait_for 20 saved
xdotool mousemove "$(middle_x 1)" $(($(rect 1 | cut -d' ' -f2) + 5)) click 1
written() { [ -s "$work/out.wav" ]; }
check "OK writes the WAV" wait_for 30 written
check "cvnhost ends after OK" host_ends_after_its_message
host=

# What the saved preset holds, as cvnsyn reads it back.
shown=$(XDG_CONFIG_HOME=$config "$cvnsyn" presets fm "by hand" 2>&1)
expect_text() { grep -qF -- "$1" <<<"$shown"; }
check "the spinner's click: --length 1.001" expect_text "--length 1.001"
check "the trackbar's click: --configuration 4" expect_text "--configuration 4"
check "the fader's drag: operator 1 at -$((amplitude / 10)).$((amplitude % 10)) dB" \
    expect_text "amplitude=-$((amplitude / 10)).$((amplitude % 10)),"
moved() { ! grep -q "envelope=0:0/9:98/165:78/288:23/500:0" <<<"$shown" &&
          grep -q "envelope=0:0/9:98/165:78/[0-9]*:[0-9]*/500:0" <<<"$shown"; }
check "the envelope's drag moved operator 1's fourth point" moved

# The WAV equals cvnsyn's render of the saved values, sample for sample.
XDG_CONFIG_HOME=$config "$cvnsyn" fm --preset "by hand" --rate 44100 --channels 1 --quiet \
    -o "$work/expected.wav"
same_samples() {
    sox "$work/out.wav" -t raw "$work/out.raw" && sox "$work/expected.wav" -t raw "$work/expected.raw" &&
        [ -s "$work/out.raw" ] && cmp -s "$work/out.raw" "$work/expected.raw"
}
check "the WAV written equals cvnsyn's render of the values shown" same_samples
[ "$failed" -eq 0 ] || { echo "    cvnsyn presets: $shown"; cat "$work/host.err"; }
summary
