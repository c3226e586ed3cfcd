#!/usr/bin/env bash
# Installs what is missing, builds, and starts Parvel.
#   ./run.sh          the application
#   ./run.sh --demo   the application with three virtual modems to scan and send through
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/build.sh

if [ "${1:-}" = "--demo" ]; then
    if [ ! -x scripts/demo.sh ]; then
        echo "The demo with virtual modems is not part of this build yet." >&2
        exit 2
    fi
    exec scripts/demo.sh
fi
exec build/src/parvel
