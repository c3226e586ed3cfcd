#!/usr/bin/env bash
# Installs what is missing, checks that includes go one way, builds, and runs every test
# headless; then again under the address and undefined-behaviour sanitizers, and every fuzz
# target for a short while.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
scripts/check-layers.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
(cd build && ctest --output-on-failure -j "$(nproc)" "$@")
scripts/sanitizers.sh "$@"
scripts/fuzz.sh
