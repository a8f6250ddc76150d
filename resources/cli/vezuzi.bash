# bash completion of vezuzi. The program itself says what fits where the cursor
# stands (vezuzi __complete), from the table of commands and options that its
# parsing and help read and from the configuration file the line names, and
# escapes each word it offers for the shell.
_vezuzi()
{
    local -a answer
    mapfile -t answer < <(vezuzi __complete "$COMP_WORDBREAKS" "${COMP_LINE:0:COMP_POINT}" 2>/dev/null)
    COMPREPLY=()
    case "${answer[0]}" in
    words) COMPREPLY=("${answer[@]:1}") ;;
    nospace)
        compopt -o nospace 2>/dev/null
        COMPREPLY=("${answer[@]:1}")
        ;;
    files)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -f -- "${answer[1]}")
        ;;
    dirs)
        compopt -o filenames 2>/dev/null
        mapfile -t COMPREPLY < <(compgen -d -- "${answer[1]}")
        ;;
    esac
}
complete -F _vezuzi vezuzi
