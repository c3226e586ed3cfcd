#!/usr/bin/env bash
# The demo: three virtual modems (generic, quirky, textonly) registered where Parvel's device
# scan looks, then Parvel itself. What the modems "send" is written to build/demo-outbox/, one
# JSON line per message in <port name>.jsonl. The modems stop when Parvel ends.
set -euo pipefail
cd "$(dirname "$0")/.."

simulator=build/tools/modemsim/parvel-modemsim
application=build/src/parvel
outbox="$PWD/build/demo-outbox"
for program in "$simulator" "$application"; do
    if [ ! -x "$program" ]; then
        echo "demo: $program is missing; build first (scripts/build.sh)" >&2
        exit 1
    fi
done

rm -rf "$outbox"
mkdir -p "$outbox"
ports=$(mktemp)
"$simulator" --count 3 --profile generic,quirky,textonly --outbox "$outbox" >"$ports" &
simulator_pid=$!
stop_modems() {
    # SIGTERM lets the simulator take its ports out of the ports folder.
    kill "$simulator_pid" 2>/dev/null || true
    wait "$simulator_pid" 2>/dev/null || true
    rm -f "$ports"
}
trap stop_modems EXIT

# The simulator prints one line per registered port once all three are ready.
for _ in $(seq 50); do
    [ "$(wc -l <"$ports")" -ge 3 ] && break
    if ! kill -0 "$simulator_pid" 2>/dev/null; then
        echo "demo: the virtual modems did not start" >&2
        exit 1
    fi
    sleep 0.1
done
if [ "$(wc -l <"$ports")" -lt 3 ]; then
    echo "demo: the virtual modems did not register in time" >&2
    exit 1
fi

echo "Virtual modems (port -> pseudo-terminal, profile):"
sed 's/^/  /' "$ports"
echo "Messages they receive are written to $outbox/<port name>.jsonl"
"$application" "$@"
