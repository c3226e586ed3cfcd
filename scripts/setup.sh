#!/usr/bin/env bash
# Installs the Debian packages Parvel needs to build, run and test. Safe to run again: it only
# installs what is missing, without questions, as root or through sudo.
set -euo pipefail

packages=(
    g++ cmake make pkg-config ccache
    qt6-base-dev libgl1-mesa-dev
    zlib1g-dev libminizip-dev libxlsxwriter-dev libuchardet-dev libudev-dev
    googletest libgtest-dev libbenchmark-dev python3-openpyxl
    xvfb xauth clang-format
    help2man librsvg2-bin desktop-file-utils appstream dpkg-dev file
    clang libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
    sudo=()
elif command -v sudo >/dev/null; then
    sudo=(sudo)
else
    echo "These packages are missing and neither root nor sudo is available: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
