#!/usr/bin/env bash
# A preset shared as a file: the native cvnsyn saves an FM preset, exports
# it and imports the file into a fresh store; cvnhost.exe (the DLL on the
# stand-in host under wine) opens the FM dialog on that store, the preset is
# chosen in its preset list with the keyboard, as a person would, and OK
# writes the WAV, which must equal cvnsyn's render of the original preset.
#   gui_imported_preset.sh BIN_DIR CVNSYN
# Prints "N passed, N failed". Every wait polls and has a bound.
set -uo pipefail
bin=$1
cvnsyn=$2
check_name=gui_imported_preset
source "$(dirname "$0")/driven_checks.sh"

middle_x() { local r; read -r -a r <<<"$(rect "$1")"; echo $(((r[0] + r[2]) / 2)); }

for tool in xdotool winepath sox; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; summary; }
done
[ -x "$cvnsyn" ] || { fail "no cvnsyn at $cvnsyn (build the native preset first)"; summary; }

# The preset made and exported in one store, imported into another.
name="shared bell"
XDG_CONFIG_HOME=$work/maker "$cvnsyn" fm --configuration 3 --length 0.5 \
    --operator 1:frequency=200,amplitude=0,envelope=0:0/2:100/60:45/500:0 \
    --operator 2:ratio=1.4,amplitude=-18,envelope=0:0/2:100/150:15/500:0 \
    --save-preset "$name" --quiet -o "$work/expected.wav" 2>/dev/null
check "cvnsyn saves the preset" test -s "$work/expected.wav"
XDG_CONFIG_HOME=$work/maker "$cvnsyn" presets export fm "$name" "$work/shared.txt"
check "cvnsyn exports it" grep -qF 'shared\x20bell' "$work/shared.txt"
config=$work/config
XDG_CONFIG_HOME=$config "$cvnsyn" presets import "$work/shared.txt" >/dev/null
check "cvnsyn imports it into a new store" grep -qF 'shared\x20bell' "$config/cvnsyn/presets.txt"

presets=$(winepath -w "$config/cvnsyn")
out=$(winepath -w "$work/out.wav")
(cd "$bin" && exec wine explorer /desktop=cvn-import,1024x768 cvnhost.exe fm \
    --list-controls --presets "$presets" -o "$out" >"$work/host.out" 2>"$work/host.err") &
host=$!
controls_listed "$work/host.err" || summary
sleep 1

# The preset list (71): the built-in presets, then the saved one, last. Down
# moves the choice to the next entry and loads it; more presses than entries
# end on the last.
read -r -a l <<<"$(rect 71)"
xdotool mousemove $((l[0] + 20)) $(((l[1] + l[3]) / 2)) click 1
for _ in $(seq 30); do
    xdotool key --delay 30 Down
done
sleep 0.5
xdotool mousemove "$(middle_x 1)" $(($(rect 1 | cut -d' ' -f2) + 5)) click 1
written() { [ -s "$work/out.wav" ]; }
check "OK writes the WAV" wait_for 30 written
check "cvnhost ends after OK" host_ends_after_its_message
host=

same_samples() {
    sox "$work/out.wav" -t raw "$work/out.raw" && sox "$work/expected.wav" -t raw "$work/expected.raw" &&
        [ -s "$work/out.raw" ] && cmp -s "$work/out.raw" "$work/expected.raw"
}
check "the DLL renders the imported preset as cvnsyn rendered the original" same_samples
[ "$failed" -eq 0 ] || cat "$work/host.err"
summary
