# The checks of a test script driven from outside, sourced by it after it
# sets `check_name` (the name its failures carry): its work folder and the
# ending of what it started, counts, the closing "N passed, N failed" line
# and bounded waits.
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
