# bash completion for cvnsyn. The options of each command come from its own
# --help; the command words, a tool's options that take a value, the words
# an option takes and FM's --operator keys from cvnsyn --complete; and the
# presets from cvnsyn presets, so that the completion offers what the
# program takes.
#
# bash splits the line into COMP_WORDS at the characters of COMP_WORDBREAKS
# (: and = among them), and readline replaces only the text after the last of
# them, or after an opening quote. So the words are read again from
# COMP_LINE as the shell reads them (quotes and backslashes taken away), each
# reply is the whole word less what comes before the part that readline
# replaces, and it is quoted for the shell unless the user opened a quote.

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
        part == "saved" && /^    / && !/^    \(/ { print substr($0, 5) }'
}

# Reads COMP_LINE up to the cursor as the shell would: _cvnsyn_words gets
# the words (unquoted), the last one the word being completed, as far as it
# is typed; _cvnsyn_quote the quote left open in it ("" for none);
# _cvnsyn_skip how much of that word (unquoted) lies before the text that
# readline replaces.
_cvnsyn_read_line() {
    local line=${COMP_LINE:0:COMP_POINT} word="" quote="" skip=0 in_word=0 c i
    local breaks=${COMP_WORDBREAKS//[\"\' $'\t\n']/}
    _cvnsyn_words=()
    for ((i = 0; i < ${#line}; i++)); do
        c=${line:i:1}
        if [ -n "$quote" ]; then
            if [ "$c" = "$quote" ]; then
                quote=""
            elif [ "$quote" = '"' ] && [ "$c" = '\' ] && [[ "${line:i+1:1}" == [\"\\\$\`] ]]; then
                word+=${line:i+1:1}
                i=$((i + 1))
            else
                word+=$c
            fi
            continue
        fi
        case "$c" in
        ' ' | $'\t')
            if [ "$in_word" -eq 1 ]; then
                _cvnsyn_words+=("$word")
            fi
            word="" skip=0 in_word=0
            ;;
        \\)
            word+=${line:i+1:1}
            i=$((i + 1))
            in_word=1
            ;;
        \' | \")
            quote=$c
            skip=${#word} # readline completes after the quote
            in_word=1
            ;;
        *)
            word+=$c
            in_word=1
            if [[ "$breaks" == *"$c"* ]]; then
                skip=${#word}
            fi
            ;;
        esac
    done
    _cvnsyn_words+=("$word")
    _cvnsyn_quote=$quote
    _cvnsyn_skip=$skip
}

# The word as the shell reads it back: as it is when it holds nothing the
# shell treats specially, else backslashed.
_cvnsyn_quoted() {
    if [[ "$1" =~ ^[A-Za-z0-9_./:=,@%+-]*$ ]]; then
        printf '%s' "$1"
    else
        printf '%q' "$1"
    fi
}

# COMPREPLY: the lines of standard input that begin with the word being
# completed, each less its first _cvnsyn_skip characters and quoted for the
# shell (as typed inside the quote the user opened, else backslashed).
_cvnsyn_reply() {
    local current=${_cvnsyn_words[-1]} candidate rest
    COMPREPLY=()
    while IFS= read -r candidate; do
        [[ "$candidate" == "$current"* ]] || continue
        rest=${candidate:_cvnsyn_skip}
        if [ -n "$_cvnsyn_quote" ]; then
            COMPREPLY+=("$rest")
        else
            COMPREPLY+=("$(_cvnsyn_quoted "$rest")")
        fi
    done
}

# One word a line.
_cvnsyn_lines() {
    printf '%s\n' "$@"
}

# Each word after the first with the first in front of it, one a line.
_cvnsyn_prefixed() {
    local prefix=$1
    shift
    local word
    for word in "$@"; do
        printf '%s\n' "$prefix$word"
    done
}

# --operator N:KEY=VALUE,...: the operator, then its keys, then the words of
# a key that takes a fixed set (the shape's), each reply the whole value.
_cvnsyn_operator() {
    local program=$1 command=$2 full=$3 head key words
    if [[ "$full" != [1-4]:* ]]; then
        _cvnsyn_reply < <(_cvnsyn_lines 1: 2: 3: 4:)
    else
        head=${full%"${full##*[:,]}"} # up to the last : or ,
        key=${full#"$head"}
        if [[ "$key" == *=* ]]; then
            words=$("$program" --complete "$command" --operator "${key%%=*}" 2>/dev/null)
            if [ -n "$words" ]; then
                # shellcheck disable=SC2086
                _cvnsyn_reply < <(_cvnsyn_prefixed "$head${key%%=*}=" $words)
                return
            fi
        fi
        # shellcheck disable=SC2046
        _cvnsyn_reply < <(_cvnsyn_prefixed "$head" \
            $("$program" --complete "$command" --operator 2>/dev/null))
    fi
    compopt -o nospace 2>/dev/null
}

_cvnsyn() {
    local program=${COMP_WORDS[0]}
    _cvnsyn_read_line
    local count=${#_cvnsyn_words[@]}
    local cur=${_cvnsyn_words[-1]}
    local prev=""
    [ "$count" -gt 1 ] && prev=${_cvnsyn_words[-2]}
    local command="" tool_options=""
    [ "$count" -gt 2 ] && command=${_cvnsyn_words[1]}
    COMPREPLY=()
    if [ "$count" -eq 2 ]; then
        _cvnsyn_reply < <("$program" --complete 2>/dev/null)
        return
    fi
    case "$command" in
    presets)
        # The words after presets and after its commands, from cvnsyn.
        if [ "$count" -eq 3 ]; then
            _cvnsyn_reply < <("$program" --complete presets 2>/dev/null)
        elif [ "$count" -eq 4 ] && "$program" --complete presets | grep -qxF -- "$prev" &&
            [ -n "$("$program" --complete "$prev" 2>/dev/null)" ]; then
            # A tool: its presets.
            if [[ "$cur" == -* ]]; then
                [ "$prev" = fm ] && _cvnsyn_reply < <(_cvnsyn_lines --configurations)
            else
                _cvnsyn_reply < <(_cvnsyn_presets "$program" "$prev")
            fi
        elif [ "$count" -eq 4 ]; then
            _cvnsyn_reply < <("$program" --complete presets "$prev" 2>/dev/null)
        elif [ "$count" -ge 5 ] && [[ "${_cvnsyn_words[2]}" == export || "${_cvnsyn_words[2]}" == delete ||
            ("${_cvnsyn_words[2]}" == rename && "$count" -eq 5) ]]; then
            # The saved presets of the tool (export: and then a file).
            _cvnsyn_reply < <(_cvnsyn_presets "$program" "${_cvnsyn_words[3]}" | grep -vE '^[0-9]+$')
        elif [ "${_cvnsyn_words[2]}" = import ] && [[ "$cur" == -* ]]; then
            _cvnsyn_reply < <(_cvnsyn_lines --replace)
        fi
        return # file names otherwise
        ;;
    play | plot)
        if [ "$prev" = --frequency-axis ]; then
            _cvnsyn_reply < <(_cvnsyn_lines log linear)
        elif [[ "$cur" == -* ]]; then
            _cvnsyn_reply < <(_cvnsyn_options "$program" "$command")
        fi
        return # file names otherwise
        ;;
    run)
        # A script, -o OUT and --labels FILE are files; the rest its options.
        if [[ "$cur" == -* && "$prev" != -o && "$prev" != --labels ]]; then
            _cvnsyn_reply < <(_cvnsyn_options "$program" run)
        fi
        return
        ;;
    *)
        # A tool's command, when cvnsyn names options of it that take a value.
        tool_options=$("$program" --complete "$command" 2>/dev/null)
        [ -n "$tool_options" ] || return
        ;;
    esac
    case "$prev" in
    --operator)
        _cvnsyn_operator "$program" "$command" "$cur"
        return
        ;;
    -o | --into | --plot | --labels)
        return # file names
        ;;
    --channels)
        _cvnsyn_reply < <(_cvnsyn_lines 1 2)
        return
        ;;
    --frequency-axis)
        _cvnsyn_reply < <(_cvnsyn_lines log linear)
        return
        ;;
    --preset)
        _cvnsyn_reply < <(_cvnsyn_presets "$program" "$command")
        return
        ;;
    esac
    # The words of an option that takes a fixed set (its field's choices in
    # the tool's own table, --at's positions).
    local words
    words=$("$program" --complete "$command" "$prev" 2>/dev/null)
    if [ -n "$words" ]; then
        _cvnsyn_reply <<<"$words"
        return
    fi
    # The value of any other option that takes one (cvnsyn --complete TOOL
    # names them): no options offered for it.
    if grep -qxF -- "$prev" <<<"$tool_options"; then
        return
    fi
    if [[ "$cur" == -* ]]; then
        _cvnsyn_reply < <(_cvnsyn_options "$program" "$command")
    fi
}

complete -o default -F _cvnsyn cvnsyn
