#!/usr/bin/env bash
# Runs every fuzz target that scripts/sanitizers.sh built in ./build-sanitize/fuzz: first over
# its seed inputs in fuzz/corpus/<target>, then on new inputs for FUZZ_SECONDS seconds (20 by
# default), as many targets at a time as there are cores. New inputs worth keeping collect in
# build-sanitize/fuzz-corpus/<target>; an input that breaks a target is saved in
# build-sanitize/fuzz-failures/ and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${FUZZ_SECONDS:-20}"
shopt -s nullglob
# The targets of today's sources: a program left from a target since renamed is not run.
targets=()
for source in fuzz/*Fuzz.cpp; do
    target=build-sanitize/fuzz/$(basename "$source" .cpp)
    if [ -x "$target" ]; then
        targets+=("$target")
    fi
done
if [ ${#targets[@]} -eq 0 ]; then
    echo "== No fuzz targets in build-sanitize/fuzz (they are built with clang only): skipped"
    exit 0
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
mkdir -p build-sanitize/fuzz-logs build-sanitize/fuzz-failures

run_target() {
    local target=$1 name
    name=$(basename "$target")
    mkdir -p "build-sanitize/fuzz-corpus/$name"
    "$target" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 \
        -artifact_prefix="build-sanitize/fuzz-failures/$name-" \
        "build-sanitize/fuzz-corpus/$name" "fuzz/corpus/$name" \
        >"build-sanitize/fuzz-logs/$name.log" 2>&1
}

echo "== Fuzzing ${#targets[@]} targets, ${seconds} s of new inputs each"
declare -A running=()
failed=()
finish_one() {
    local pid status=0 target
    wait -n -p pid "${!running[@]}" || status=$?
    target=${running[$pid]}
    unset "running[$pid]"
    local name log
    name=$(basename "$target")
    log="build-sanitize/fuzz-logs/$name.log"
    if [ "$status" -eq 0 ]; then
        echo "$name: $(grep -o 'Done [0-9]* runs in [0-9]* second(s)' "$log" | tail -1)"
    else
        echo "$name: FAILED (exit $status); the end of $log:"
        tail -n 40 "$log"
        failed+=("$name")
    fi
}
for target in "${targets[@]}"; do
    while [ ${#running[@]} -ge "$(nproc)" ]; do
        finish_one
    done
    run_target "$target" &
    running[$!]=$target
done
while [ ${#running[@]} -gt 0 ]; do
    finish_one
done
if [ ${#failed[@]} -gt 0 ]; then
    echo "Fuzz targets failed: ${failed[*]} (inputs in build-sanitize/fuzz-failures/)" >&2
    exit 1
fi
