#!/usr/bin/env bash
# Writes the part of parvel-cli's manual page that describes each command, from the commands'
# own --help, in help2man's include format.
#   command-help-h2m.sh PATH-TO-PARVEL-CLI OUTPUT-FILE
set -euo pipefail
program=$1
output=$2

# The commands: the first word of each line under "Commands:" in the program's help.
commands=$("$program" --help | awk '
    $0 == "Commands:" { inside = 1; next }
    inside && /^[[:space:]]*$/ { exit }
    inside { print $1 }')

# One command's help as roff: the usage line as the synopsis, every other line a paragraph,
# and the options as a tagged list (continuation lines join the option above them).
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
        /^Options:$/ { options = 1; next }
        options && /^  +-/ {
            line = $0
            sub(/^ +/, "", line)
            split_at = index(line, "  ")
            tag = split_at ? substr(line, 1, split_at - 1) : line
            text = split_at ? substr(line, split_at) : ""
            sub(/^ +/, "", text)
            printf ".TP\n%s\n", escape(tag)
            if (text != "") print escape(text)
            next
        }
        options && /^ +[^ ]/ {
            line = $0
            sub(/^ +/, "", line)
            print escape(line)
            next
        }
        /^[[:space:]]*$/ { next }
        { printf ".PP\n%s\n", escape($0) }
    '
}

{
    echo "[COMMANDS]"
    for command in $commands; do
        "$program" "$command" --help | to_roff "$command"
    done
} >"$output.tmp"
mv "$output.tmp" "$output"
