# bash completion of vezuzi: its commands and options, the channel names of the
# configuration file, and the attribute keys of a channel's type.

# The --win and --file options already typed, handed on to vezuzi.
_vezuzi_file_options()
{
    local i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
        --win | --file) printf '%s\n%s\n' "${COMP_WORDS[i]}" "${COMP_WORDS[i + 1]}" ;;
        --win=* | --file=*) printf '%s\n' "${COMP_WORDS[i]}" ;;
        esac
    done
}

# The words (one per argument) that begin with the word being completed, without
# any expansion of their text (a type begins with "*").
_vezuzi_match()
{
    local begun="$1" word
    shift
    COMPREPLY=()
    for word in "$@"; do
        [[ "$word" == "$begun"* ]] && COMPREPLY+=("$word")
    done
}

# The values of one key of vezuzi's JSON output, a line each.
_vezuzi_json_values()
{
    sed -n 's/^ *"'"$1"'": "\(.*\)",\{0,1\}$/\1/p'
}

_vezuzi()
{
    local cur prev command i
    cur="${COMP_WORDS[COMP_CWORD]}"
    prev="${COMP_WORDS[COMP_CWORD - 1]}"
    local -a fileopts operands
    mapfile -t fileopts < <(_vezuzi_file_options)

    case "$prev" in
    --win)
        mapfile -t COMPREPLY < <(compgen -d -- "$cur")
        return
        ;;
    --file)
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
        ;;
    --wait) return ;;
    esac

    # The command and the operands before the word being completed.
    command=""
    for ((i = 1; i < COMP_CWORD; i++)); do
        case "${COMP_WORDS[i]}" in
        --win | --file | --wait) ((i++)) ;;
        -*) ;;
        *)
            if [[ -z "$command" ]]; then
                command="${COMP_WORDS[i]}"
            else
                operands+=("${COMP_WORDS[i]}")
            fi
            ;;
        esac
    done

    if [[ "$cur" == -* ]]; then
        _vezuzi_match "$cur" --win --file --wait --json --force --copy-files --partial --dry-run --diff --no-default --help
        return
    fi
    if [[ -z "$command" ]]; then
        _vezuzi_match "$cur" list show get set add rename delete default server log check repair export import apply
        return
    fi

    # apply reads a file of JSON, or standard input.
    if [[ "$command" == apply ]]; then
        [[ ${#operands[@]} -eq 0 ]] && mapfile -t COMPREPLY < <(compgen -f -- "$cur")
        return
    fi

    local -a names keys
    mapfile -t names < <(vezuzi "${fileopts[@]}" list --json 2>/dev/null | _vezuzi_json_values name)
    case "$command" in
    show | delete | default | export) _vezuzi_match "$cur" "${names[@]}" ;;
    rename) [[ ${#operands[@]} -eq 0 ]] && _vezuzi_match "$cur" "${names[@]}" ;;
    get | set)
        if [[ ${#operands[@]} -eq 0 ]]; then
            _vezuzi_match "$cur" "${names[@]}"
        elif [[ "$command" == get && ${#operands[@]} -eq 1 ]]; then
            mapfile -t keys < <(vezuzi "${fileopts[@]}" show "${operands[0]}" --json 2>/dev/null | _vezuzi_json_values key)
            _vezuzi_match "$cur" Name Type Description "${keys[@]}"
        elif [[ "$command" == set && "$cur" != *=* ]]; then
            mapfile -t keys < <(vezuzi "${fileopts[@]}" show "${operands[0]}" --json 2>/dev/null | _vezuzi_json_values key)
            _vezuzi_match "$cur" Description= "${keys[@]/%/=}"
            compopt -o nospace 2>/dev/null
        fi
        ;;
    add) [[ ${#operands[@]} -eq 1 ]] && _vezuzi_match "$cur" '*WinPort' '*TCP/IP' '*LocalPort' ;;
    server) _vezuzi_match "$cur" on off ;;
    log) _vezuzi_match "$cur" off fails on ;;
    esac
}
complete -F _vezuzi vezuzi
