# bash completion for parvel-cli
#
# The words come from the program's own help, so every command and option it knows is offered
# without a list here: the commands are the words under "Commands:" of 'parvel-cli --help' (and
# of 'parvel-cli COMMAND --help' for a command with commands of its own), the options those
# under "Options:" of the command's help. An option shown as "--mode <pdu|text>" offers its
# alternatives, one shown as "--list <FILE>" (or <PATH>, <DIR>) file names, any other value
# nothing.

# Prints the lines of one section of a help text, from its heading to the next blank line,
# without their indent and without an option's short form ("-h, --help" gives "--help ...").
_parvel_cli_section() {
    local heading=$1
    awk -v heading="$heading" '
        $0 == heading { inside = 1; next }
        inside && /^[[:space:]]*$/ { exit }
        inside { sub(/^[[:space:]]+/, ""); sub(/^-[[:alnum:]], /, ""); print }
    '
}

_parvel_cli() {
    local program=${COMP_WORDS[0]}
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    COMPREPLY=()

    # The command path: the words before the cursor that name a command and its subcommands.
    local -a path=()
    local help commands word i
    help=$("$program" --help 2>/dev/null) || return 0
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        [[ $word == -* ]] && break
        commands=$(_parvel_cli_section "Commands:" <<<"$help" | awk '{ print $1 }')
        grep -qxF -- "$word" <<<"$commands" || break
        path+=("$word")
        help=$("$program" "${path[@]}" --help 2>/dev/null) || return 0
    done
    local options
    options=$(_parvel_cli_section "Options:" <<<"$help")

    # The value of the option before the cursor.
    if [[ $prev == --* ]]; then
        local line value
        line=$(awk -v option="$prev" '$1 == option { print; exit }' <<<"$options")
        if [[ $line =~ ^[^[:space:]]+\ \<([^>]*)\> ]]; then
            value=${BASH_REMATCH[1]}
            if [[ $value == *"|"* ]]; then
                COMPREPLY=($(compgen -W "${value//|/ }" -- "$cur"))
            elif [[ $value =~ ^(FILE|PATH|DIR)$ ]]; then
                compopt -o filenames 2>/dev/null
                COMPREPLY=($(compgen -f -- "$cur"))
            fi
            return 0
        fi
    fi

    local -a words=()
    if [[ $cur != -* && ${#path[@]} -eq $((COMP_CWORD - 1)) ]]; then
        words+=($(_parvel_cli_section "Commands:" <<<"$help" | awk '{ print $1 }'))
    fi
    words+=($(awk '{ print $1 }' <<<"$options"))
    ((${#path[@]} == 0)) && words+=(--help --version)
    COMPREPLY=($(compgen -W "${words[*]}" -- "$cur"))
}

complete -F _parvel_cli parvel-cli
