# bash completion for cvnsyn. The options of each command come from its own
# --help, the words an option takes from cvnsyn --complete and the presets
# from cvnsyn presets, so that the completion offers what the program takes.

_cvnsyn_options() {
    "$1" "$2" --help 2>/dev/null | grep -oE -- '(^|[ [|,])(--?[a-z][a-z-]*)' |
        grep -oE -- '--?[a-z][a-z-]*' | sort -u
}

# The rows and names of a tool's built-in presets and the names of its saved
# ones, one a line, from cvnsyn presets TOOL.
_cvnsyn_presets() {
    "$1" presets "$2" 2>/dev/null | awk '
        /^  built-in:$/ { part = "built-in"; next }
        /^  saved:$/ { part = "saved"; next }
        part == "built-in" && match($0, /^    [0-9]+ +/) {
            print $1
            name = substr($0, RLENGTH + 1)
            if (name != "(default)") print name
            next
        }
        part == "saved" && /^    / { print substr($0, 5) }'
}

# COMPREPLY: the lines of standard input that begin with the word $1 (an
# opening quote of it set aside), each quoted for the shell.
_cvnsyn_reply_quoted() {
    local word=${1#[\"\']} candidate
    COMPREPLY=()
    while IFS= read -r candidate; do
        if [[ "$candidate" == "$word"* ]]; then
            COMPREPLY+=("$(printf '%q' "$candidate")")
        fi
    done
}

# --operator N:KEY=VALUE,...: the operator, then its keys, then a shape's
# names. bash cuts words at : and =, so the whole value is taken from the
# line and the replies are cut back to the part being completed.
_cvnsyn_operator() {
    local program=$1 full=$2 head key
    local keys="shape= frequency= amplitude= feedback= envelope="
    if [[ "$full" != [1-4]:* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "1: 2: 3: 4:" -- "$full")
    else
        head=${full%"${full##*[:,]}"} # up to the last : or ,
        key=${full#"$head"}
        if [[ "$key" == shape=* ]]; then
            mapfile -t COMPREPLY < <(compgen -P "${head}shape=" -W \
                "$("$program" --complete simple --shape 2>/dev/null)" -- "${key#shape=}")
            return
        fi
        mapfile -t COMPREPLY < <(compgen -P "$head" -W "$keys" -- "$key")
    fi
    compopt -o nospace 2>/dev/null
}

_cvnsyn() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    local command=${COMP_WORDS[1]}
    # The word under the cursor as typed, with any : and = in it, and the
    # option before it; from the line when bash gives it.
    local full=$cur option=$prev strip=""
    if [ -n "${COMP_LINE:-}" ]; then
        local line=${COMP_LINE:0:COMP_POINT}
        full=${line##*[[:space:]]}
        line=${line%"$full"}
        line=${line%"${line##*[![:space:]]}"}
        option=${line##*[[:space:]]}
        strip=${full%"$cur"}
    fi
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W \
            "simple dtmf fm presets tools play plot run --help --version" -- "$cur")
        return
    fi
    case "$command" in
    presets)
        if [ "$COMP_CWORD" -eq 2 ]; then
            mapfile -t COMPREPLY < <(compgen -W "simple dtmf fm --help" -- "$cur")
        elif [ "$COMP_CWORD" -eq 3 ]; then
            local tool=${COMP_WORDS[2]}
            if [[ "$cur" == -* ]]; then
                [ "$tool" = fm ] && mapfile -t COMPREPLY < <(compgen -W "--configurations" -- "$cur")
            else
                _cvnsyn_reply_quoted "$cur" < <(_cvnsyn_presets "$program" "$tool")
            fi
        fi
        return
        ;;
    play | plot)
        if [[ "$cur" == -* ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$(_cvnsyn_options "$program" "$command")" -- "$cur")
        fi
        return # file names otherwise
        ;;
    simple | dtmf | fm) ;;
    run)
        # A script, -o OUT and --labels FILE are files; the rest its options.
        if [[ "$cur" == -* && "$prev" != -o && "$prev" != --labels ]]; then
            mapfile -t COMPREPLY < <(compgen -W "$(_cvnsyn_options "$program" run)" -- "$cur")
        else
            mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        fi
        return
        ;;
    *) return ;;
    esac
    case "$option" in
    --operator)
        _cvnsyn_operator "$program" "$full"
        COMPREPLY=("${COMPREPLY[@]#"$strip"}")
        return
        ;;
    esac
    case "$prev" in
    -o | --into | --plot | --labels)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --shape | --style | --at)
        # The words of the tool's own field table.
        mapfile -t COMPREPLY < <(compgen -W "$("$program" --complete "$command" "$prev" 2>/dev/null)" -- "$cur")
        return
        ;;
    --channels)
        mapfile -t COMPREPLY < <(compgen -W "1 2" -- "$cur")
        return
        ;;
    --preset)
        _cvnsyn_reply_quoted "$cur" < <(_cvnsyn_presets "$program" "$command")
        return
        ;;
    --rate | --cursor | --seed | --save-preset | --frequency | --length | --amplitude | \
        --tone | --break | --pause | --pause-character | --configuration)
        return
        ;;
    esac
    if [[ "$cur" == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_cvnsyn_options "$program" "$command")" -- "$cur")
    fi
}

complete -o default -F _cvnsyn cvnsyn
