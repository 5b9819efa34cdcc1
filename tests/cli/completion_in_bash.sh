#!/usr/bin/env bash
# The bash completion of cvnsyn in a real interactive bash, driven by tmux
# as a person types: each line typed, Tab pressed (twice where bash lists
# the choices), and the line as bash then shows it read off the screen.
# Covers what bash does to the replies itself: COMP_WORDBREAKS (: and =),
# an opened quote and backslashed blanks.
#   completion_in_bash.sh CVNSYN COMPLETION_SCRIPT
# Exits 0 when every case passed, 77 (skipped) when tmux cannot run here.
set -uo pipefail
cvnsyn=$(realpath "$1")
completion=$(realpath "$2")
if ! command -v tmux >/dev/null; then
    echo "skipped: tmux is not installed (scripts/dependencies.sh installs it)"
    exit 77
fi
work=$(mktemp -d)
socket=cvnsyn-completion-$$
stop() {
    tmux -L "$socket" kill-server 2>/dev/null
    rm -rf "$work"
}
trap stop EXIT

mkdir -p "$work/bin"
ln -s "$cvnsyn" "$work/bin/cvnsyn"
export XDG_CONFIG_HOME=$work/config
cd "$work" || exit 1
"$cvnsyn" simple --length 0.1 --save-preset "Red alarm" --quiet -o saved.wav ||
    { echo "FAILED: cvnsyn could not save a preset"; exit 1; }

cat >"$work/bashrc" <<RC
PS1='$ '
HISTFILE=/dev/null
PATH=$work/bin:\$PATH
bind 'set bell-style none'
bind 'set show-all-if-ambiguous off'
source '$completion'
RC
if ! tmux -L "$socket" -f /dev/null new-session -d -x 220 -y 50 \
    "env -i HOME=$work TERM=xterm PATH=$PATH XDG_CONFIG_HOME=$XDG_CONFIG_HOME bash --noprofile --rcfile $work/bashrc -i" 2>"$work/tmux.err"; then
    echo "skipped: tmux cannot start a session here: $(cat "$work/tmux.err")"
    exit 77
fi

failed=0
passed=0
screen() { tmux -L "$socket" capture-pane -p -t 0 | sed -e 's/[[:space:]]*$//' | grep -v '^$'; }
# Polls the screen every 0.1 s for at most 10 s until its last line is `want`.
shows() {  # shows WANT
    local tries=100
    while [ "$tries" -gt 0 ]; do
        [ "$(screen | tail -n 1)" = "$1" ] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}
# An empty line at the prompt, on a clear screen.
ready() {
    tmux -L "$socket" send-keys -t 0 C-a C-k C-l
    shows '$'
}
prompted() {
    local tries=100
    while [ "$tries" -gt 0 ]; do
        [[ "$(screen | tail -n 1)" == *'$' ]] && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}
if ! prompted || ! ready; then
    echo "FAILED: no prompt from bash: $(screen | tail -n 3)"
    exit 1
fi

# Each case: the text typed, then Tab; the line bash then shows (the screen
# keeps no blank at its end: the run below shows that the word was closed).
check() {  # check TYPED SHOWN [TABS]
    local typed=$1 want=$2 tabs=${3:-1} i
    tmux -L "$socket" send-keys -t 0 -l "$typed"
    for ((i = 0; i < tabs; i++)); do
        sleep 0.3
        tmux -L "$socket" send-keys -t 0 Tab
    done
    if shows "\$ $want"; then
        passed=$((passed + 1))
    else
        echo "FAILED: '$typed' + Tab: the line is '$(screen | tail -n 1)', not '\$ $want'"; screen | tail -n 5 | sed "s/^/    /"
        failed=$((failed + 1))
    fi
    # The line killed by readline itself (no ^C: a signal flushes the keys
    # typed after it).
    ready || { echo "FAILED: no prompt after '$typed'"; exit 1; }
}

check "cvnsyn fm --operator 1:sh" "cvnsyn fm --operator 1:shape="
check "cvnsyn fm --operator 1:shape=squ" "cvnsyn fm --operator 1:shape=square"
check "cvnsyn fm --operator 2:rat" "cvnsyn fm --operator 2:ratio="
check "cvnsyn fm --operator 1:frequency=200,amp" "cvnsyn fm --operator 1:frequency=200,amplitude="
# Several choices: the line stays as typed (no ':' or '=' doubled).
check "cvnsyn fm --operator 1:" "cvnsyn fm --operator 1:" 2
check "cvnsyn fm --operator 1:shape=s" "cvnsyn fm --operator 1:shape=s" 2
check "cvnsyn simple --preset 'Red" "cvnsyn simple --preset 'Red alarm'"
check "cvnsyn simple --preset \"Middle" "cvnsyn simple --preset \"Middle C reference (3 seconds)\""
check "cvnsyn fm --preset FM\\ h" "cvnsyn fm --preset FM\\ horn"
check "cvnsyn fm --preset Ray" "cvnsyn fm --preset Raygun"
check "cvnsyn simple --preset Red" "cvnsyn simple --preset Red\\ alarm"
check "cvnsyn presets export simple Re" "cvnsyn presets export simple Red\\ alarm"
check "cvnsyn presets ren" "cvnsyn presets rename"
check "cvnsyn presets rename d" "cvnsyn presets rename dtmf"
check "cvnsyn presets simple Re" "cvnsyn presets simple Red\\ alarm"
check "cvnsyn plot saved.wav --frequency-axis li" "cvnsyn plot saved.wav --frequency-axis linear"

# The completed line runs: the quote closed as bash closed it.
tmux -L "$socket" send-keys -t 0 -l "cvnsyn simple --preset 'Red"
sleep 0.3
tmux -L "$socket" send-keys -t 0 Tab
sleep 0.3
tmux -L "$socket" send-keys -t 0 -l -- "--quiet -o ran.wav"
tmux -L "$socket" send-keys -t 0 Enter
ran() { [ -s "$work/ran.wav" ]; }
tries=100
while ! ran && [ "$tries" -gt 0 ]; do
    sleep 0.1
    tries=$((tries - 1))
done
if ran && cmp -s "$work/ran.wav" "$work/saved.wav"; then
    passed=$((passed + 1))
else
    echo "FAILED: the completed line did not render the preset: $(screen | tail -n 3)"
    failed=$((failed + 1))
fi

echo "$passed passed, $failed failed"
[ "$failed" -eq 0 ]
