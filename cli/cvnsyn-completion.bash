# bash completion for cvnsyn. The options of each command come from its own
# --help, and the words an option takes from cvnsyn --complete, so that the
# completion offers what the program takes.

_cvnsyn_options() {
    "$1" "$2" --help 2>/dev/null | grep -oE -- '(^|[ [|,])(--?[a-z][a-z-]*)' |
        grep -oE -- '--?[a-z][a-z-]*' | sort -u
}

_cvnsyn() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD - 1]}
    local program=${COMP_WORDS[0]}
    local command=${COMP_WORDS[1]}
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        mapfile -t COMPREPLY < <(compgen -W "simple dtmf fm presets tools --help --version" -- "$cur")
        return
    fi
    case "$command" in
    presets)
        mapfile -t COMPREPLY < <(compgen -W "simple dtmf fm --help" -- "$cur")
        return
        ;;
    simple | dtmf | fm) ;;
    *) return ;;
    esac
    case "$prev" in
    -o | --into)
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
        # The rows of the built-in presets: names hold blanks.
        mapfile -t COMPREPLY < <(compgen -W "$("$program" presets "$command" 2>/dev/null |
            grep -oE '^    [0-9]+' | tr -d ' ')" -- "$cur")
        return
        ;;
    --rate | --cursor | --seed | --save-preset | --frequency | --length | --amplitude | \
        --tone | --break | --pause | --pause-character | --configuration | --operator)
        return
        ;;
    esac
    if [[ "$cur" == -* ]]; then
        mapfile -t COMPREPLY < <(compgen -W "$(_cvnsyn_options "$program" "$command")" -- "$cur")
    fi
}

complete -o default -F _cvnsyn cvnsyn
