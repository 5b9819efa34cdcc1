# The checks of a test script driven from outside, sourced by it after it
# sets `check_name` (the name its failures carry): its work folder and the
# ending of what it started, counts, the closing "N passed, N failed" line,
# bounded waits and where cvnhost listed its controls.
passed=0
failed=0

# The script's own work folder and the cvnhost it starts (`host`, a process
# id), both gone when it ends, however it ends; a script that starts more
# defines a `finish` of its own after sourcing this.
work=$(mktemp -d)
host=
finish() {
    [ -n "$host" ] && kill "$host" 2>/dev/null
    wineserver -k 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

pass() { passed=$((passed + 1)); }
fail() { echo "FAILED $check_name: $1"; failed=$((failed + 1)); }
check() {  # check DESCRIPTION COMMAND...
    local what=$1
    shift
    if "$@"; then pass; else fail "$what"; fi
}
summary() { echo "$passed passed, $failed failed"; exit $((failed == 0 ? 0 : 1)); }

# Polls COMMAND every 0.1 s for at most SECONDS; false if it never held.
wait_for() {  # wait_for SECONDS COMMAND...
    local tries=$(($1 * 10))
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.1
        tries=$((tries - 1))
    done
    return 1
}

# Waits (at most 60 s) until cvnhost has listed where its controls are in
# $work/host.out (--list-controls) and keeps the list in $work/controls; false,
# failed with ERRORS (its standard error) in the message, when it never did.
controls_listed() {  # controls_listed ERRORS
    listed() { grep -q '^controls listed' "$work/host.out" 2>/dev/null; }
    if ! wait_for 60 listed; then
        fail "cvnhost listed no controls: $(cat "$1" 2>/dev/null)"
        return 1
    fi
    tr -d '\r' <"$work/host.out" | grep -E '^-?[0-9]+ ' >"$work/controls"
}

# Control ID's client rectangle on the screen: "LEFT TOP RIGHT BOTTOM".
rect() { awk -v id="$1" '$1 == id { print $2, $3, $4, $5; exit }' "$work/controls"; }

# cvnhost (`host`) says what it wrote in a message box, which Enter closes;
# then it ends. Presses Enter until it has ended, a few times at most; false
# if it never did.
host_gone() { ! kill -0 "$host" 2>/dev/null; }
host_ends_after_its_message() {
    local try
    for try in 1 2 3 4 5; do
        host_gone && return 0
        xdotool key Return
        wait_for 2 host_gone
    done
    host_gone
}

# Takes the screen into FILE.png until it has stopped changing (two pictures
# INTERVAL seconds apart agree), at most TRIES times over; false if it never did.
settled_screen() {  # settled_screen FILE INTERVAL TRIES
    local tries=$3
    import -window root "$1.png"
    while [ "$tries" -gt 0 ]; do
        sleep "$2"
        import -window root "$1.next.png"
        if [ "$(compare -metric AE "$1.png" "$1.next.png" null: 2>&1)" = 0 ]; then
            return 0
        fi
        mv "$1.next.png" "$1.png"
        tries=$((tries - 1))
    done
    return 1
}
