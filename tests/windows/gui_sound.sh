#!/usr/bin/env bash
# The preview heard: cvnhost.exe's FM dialog under wine plays its preview
# through waveOut into a PulseAudio server of this test's own (a null sink, in
# a runtime folder of its own), and what the sink's monitor records holds the
# preview's samples; once played, the status says so; with no server the
# status says nothing can be played.
# Run inside Xvfb (run.sh starts it with xvfb-run):
#   gui_sound.sh BIN_DIR CVNSYN
# Prints "N passed, N failed". Every wait polls and has a bound.
set -uo pipefail
bin=$1
cvnsyn=$2
here=$(cd "$(dirname "$0")" && pwd)
server=
recorder=
filler=

check_name=gui_sound
source "$(dirname "$0")/driven_checks.sh"

# The sound server, its recorder and the filler go too.
finish() {
    for process in "$host" "$recorder" "$filler" "$server"; do
        [ -n "$process" ] && kill "$process" 2>/dev/null
    done
    wineserver -k 2>/dev/null
    rm -rf "$work"
}

for tool in pulseaudio pactl parec pacat xdotool python3 winepath; do
    command -v "$tool" >/dev/null || { fail "$tool is not installed"; summary; }
done
[ -x "$cvnsyn" ] || { fail "no cvnsyn at $cvnsyn (build the native preset first)"; summary; }

# The preview: "FM bass", one second at 44100 Hz, mono.
"$cvnsyn" fm --preset 2 --rate 44100 --channels 1 --quiet -o "$work/expected.wav"

# Until the screen has stopped changing (two pictures 0.2 s apart agree; at most 10 s).
settle() { settled_screen "$work/still" 0.2 50; }
recorded_bytes() { stat -c %s "$work/recorded.raw" 2>/dev/null || echo 0; }
clicked=0

# Runs cvnhost's FM dialog with "FM bass", clicks Preview once the controls
# are listed (the preset is loaded before the dialog reads a click), waits
# until UNTIL holds (it bounds its own wait), cancels with Escape (played after the
# preview, in order) and waits for cvnhost to end.
preview() {  # preview UNTIL...
    (cd "$bin" && exec wine explorer /desktop=cvn-sound,1024x768 cvnhost.exe fm --preset 2 \
        --list-controls >"$work/host.out" 2>"$work/host.err") &
    host=$!
    controls_listed "$work/host.err" || return 1
    local r
    read -r -a r <<<"$(rect 74)"
    # The dialog drawn (the button's middle no longer the desktop's colour),
    # and the screen still.
    local x=$(((r[0] + r[2]) / 2)) y=$(((r[1] + r[3]) / 2))
    shown() {
        import -window root "$work/shown.png"
        [ "$(convert "$work/shown.png" -format "%[pixel:p{$x,$y}]" info:)" != \
          "$(convert "$work/shown.png" -format "%[pixel:p{1,1}]" info:)" ]
    }
    wait_for 20 shown
    settle
    clicked=$(recorded_bytes)
    # xdotool gives up (BadWindow) when the window it asked about has just
    # gone, as the desktop of the run before may have: a few more tries.
    local try
    for try in 1 2 3 4 5; do
        xdotool mousemove "$x" "$y" click 1 2>/dev/null && break
        sleep 0.2
    done
    "$@"
    for try in 1 2 3 4 5; do
        xdotool key Escape 2>/dev/null && break
        sleep 0.2
    done
    gone() { ! kill -0 "$host" 2>/dev/null; }
    wait_for 20 gone || kill "$host"
    host=
    wineserver -w
}

# The recording holds the preview's samples (within one step) in one run of
# at least a tenth of a second, recorded after Preview was clicked. Not all of
# them in one run: wine's driver for the sound server skips stretches now and
# then (measured here: runs of 0.4 s and more between skips, mostly near the
# start of a stream), which a person hears as a stutter.
heard() {
    python3 "$here/recording_holds.py" "$work/expected.wav" "$work/recorded.raw" 4410 \
        "$clicked" 2>"$work/heard"
}

# 1. A server of our own with a null sink, 44100 Hz mono; its monitor recorded.
export PULSE_RUNTIME_PATH=$work/pulse
export PULSE_STATE_PATH=$work/pulse PULSE_COOKIE=$work/pulse/cookie
# A short latency: the stretch that wine's driver may skip near the start of
# a stream is shorter so.
export PULSE_LATENCY_MSEC=50
mkdir -p "$PULSE_RUNTIME_PATH"
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disable-shm=yes \
    -L "module-null-sink sink_name=cvn rate=44100 channels=1" \
    -L module-native-protocol-unix >"$work/pulse.log" 2>&1 &
server=$!
up() { pactl info >/dev/null 2>&1; }
if ! wait_for 20 up; then
    fail "the sound server did not start: $(tail -3 "$work/pulse.log")"
    summary
fi
pactl set-default-sink cvn
# Silence played into the sink all along keeps it running, so that its
# monitor records without a gap from before the preview starts.
pacat --playback --raw --format=s16le --rate=44100 --channels=1 -d cvn /dev/zero &
filler=$!
parec -d cvn.monitor --format=s16le --channels=1 --rate=44100 --raw "$work/recorded.raw" &
recorder=$!

# Polled once a second (the check reads the whole recording), at most 15 times;
# then the one-second preview is let end.
heard_soon() { local i; for i in $(seq 15); do heard && sleep 2 && return 0; sleep 1; done; return 1; }
preview heard_soon
kill "$recorder"
wait "$recorder" 2>/dev/null
recorder=
check "the status says the preview played, once it has" \
    grep -q 'the last preview: Preview: 44100 frames at 44100 Hz, played\.' "$work/host.out"
check "the sink's monitor recorded the preview's samples" heard
[ -s "$work/heard" ] && cat "$work/heard"
kill "$filler" "$server"
wait "$filler" "$server" 2>/dev/null
filler=
server=

# 2. No server: nothing can be played, and the status says so.
export PULSE_RUNTIME_PATH=$work/no-server PULSE_SERVER=unix:$work/no-server/native
mkdir -p "$PULSE_RUNTIME_PATH"
preview true
check "without a sound device the status says nothing can be played" \
    grep -q 'Nothing can be played: no sound device' "$work/host.out"
[ "$failed" -eq 0 ] || { tr -d '\r' <"$work/host.out" | grep -v '^[0-9]'; cat "$work/host.err"; }
summary
