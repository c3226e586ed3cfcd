#!/usr/bin/env bash
# Checks that includes go one way. Each folder of src/ may include only itself and the folders
# to its left in LAYERS; a folder's views (<folder>/ui/) follow the same order and may also
# include the views of the folders to their left, while a folder's controllers include no view.
# src/main.cpp and tools/ sit on top and may include any folder of src/; nothing in src/
# includes tools/. Tests and benchmarks may include anything. Prints every include against the
# order as "file:line: ..." and fails when there is one.
set -euo pipefail
cd "$(dirname "$0")/.."

LAYERS=(common pdu modem spreadsheets exports recipients stores devices sending app)

declare -A rank
for i in "${!LAYERS[@]}"; do
    rank[${LAYERS[$i]}]=$i
done

# The folders a folder may include, for the messages.
allowed_below() {
    local limit=$1 names=() i
    for ((i = 0; i <= limit; i++)); do
        names+=("${LAYERS[$i]}")
    done
    local IFS=,
    echo "${names[*]}" | sed 's/,/, /g'
}

failures=0
report() {
    echo "$1:$2: #include \"$3\": $4" >&2
    failures=$((failures + 1))
}

# check_file FILE TOP: TOP is the file's folder under src/ ("" for src/main.cpp and tools/).
check_file() {
    local file=$1 top=$2 in_ui=0 number line target head rest
    [[ $file == src/*/ui/* ]] && in_ui=1
    while IFS=: read -r number line; do
        target=${line#*\"}
        target=${target%%\"*}
        if [[ $target != */* ]]; then
            # A header next to the including file, or one the build generates from src/*.in.
            [[ -e $(dirname "$file")/$target || -e src/$target.in ]] ||
                report "$file" "$number" "$target" "no such header beside the file"
            continue
        fi
        head=${target%%/*}
        rest=${target#*/}
        if [[ -z ${rank[$head]+set} ]]; then
            report "$file" "$number" "$target" "$head/ is not a folder of the layer order"
            continue
        fi
        if [[ $rest == ui/* && $file == src/* && $in_ui -eq 0 && $file != src/main.cpp ]]; then
            report "$file" "$number" "$target" "a controller includes no view"
            continue
        fi
        [[ -z $top ]] && continue
        if ((rank[$head] > rank[$top])); then
            report "$file" "$number" "$target" \
                "$top/ may include only $(allowed_below "${rank[$top]}")"
        fi
    done < <(grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
}

while IFS= read -r -d '' file; do
    relative=${file#src/}
    top=${relative%%/*}
    if [[ $file == src/main.cpp ]]; then
        check_file "$file" ""
    elif [[ $relative != */* ]]; then
        echo "$file: a file of src/ belongs in one of its folders" >&2
        failures=$((failures + 1))
    elif [[ -z ${rank[$top]+set} ]]; then
        echo "$file: src/$top/ is not in the layer order of scripts/check-layers.sh" >&2
        failures=$((failures + 1))
    else
        check_file "$file" "$top"
    fi
done < <(find src -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

while IFS= read -r -d '' file; do
    check_file "$file" ""
done < <(find tools -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)

if ((failures > 0)); then
    echo "check-layers: $failures include(s) against the order ${LAYERS[*]} (tools on top)" >&2
    exit 1
fi
echo "check-layers: includes follow ${LAYERS[*]} (tools on top)"
