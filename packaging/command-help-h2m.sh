#!/usr/bin/env bash
# Writes the part of parvel-cli's manual page that describes each command (and the commands of
# a command, where it has some), from the commands' own --help, in help2man's include format.
#   command-help-h2m.sh PATH-TO-PARVEL-CLI OUTPUT-FILE
set -euo pipefail
program=$1
output=$2

# The first word of each line under "Commands:" in a help text.
commands_of() {
    awk '
        $0 == "Commands:" { inside = 1; next }
        inside && /^[[:space:]]*$/ { exit }
        inside { print $1 }'
}

# One command's help as roff: the usage line as the synopsis, a list heading ("Options:",
# "Commands:") and the items under it as a tagged list (an item's line is indented by two
# spaces, the lines that continue its text by more), every other line a paragraph.
to_roff() {
    awk -v command="$1" '
        function escape(s) {
            gsub(/\\/, "\\e", s)
            gsub(/-/, "\\-", s)
            if (s ~ /^[.\047\[\/]/) s = "\\&" s
            return s
        }
        NR == 1 {
            sub(/^Usage: /, "")
            printf ".SS \"%s\"\n\\fB%s\\fR\n", command, escape($0)
            next
        }
        /^[A-Z][a-z ]*:$/ { printf ".PP\n%s\n", escape($0); next }
        /^  [^ ]/ {
            line = substr($0, 3)
            split_at = index(line, "  ")
            tag = split_at ? substr(line, 1, split_at - 1) : line
            text = split_at ? substr(line, split_at) : ""
            sub(/^ +/, "", text)
            printf ".TP\n%s\n", escape(tag)
            if (text != "") print escape(text)
            next
        }
        /^   +[^ ]/ { line = $0; sub(/^ +/, "", line); print escape(line); next }
        /^[[:space:]]*$/ { next }
        { printf ".PP\n%s\n", escape($0) }
    '
}

describe() {
    local help
    help=$("$program" "$@" --help)
    to_roff "$*" <<<"$help"
    local command
    for command in $(commands_of <<<"$help"); do
        describe "$@" "$command"
    done
}

{
    echo "[COMMANDS]"
    for command in $("$program" --help | commands_of); do
        describe "$command"
    done
} >"$output.tmp"
mv "$output.tmp" "$output"
