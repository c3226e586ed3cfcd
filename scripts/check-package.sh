#!/usr/bin/env bash
# Builds the Debian package from a finished build, unpacks it into a temporary folder and checks
# that every file is where a desktop installation looks for it, that the desktop entry and the
# software-centre metadata are valid, and that the packaged programs run from there.
#   scripts/check-package.sh [BUILD-FOLDER]      (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=$(cd "${1:-build}" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
    echo "package: $*" >&2
    failures=$((failures + 1))
}

version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
desktop_id=$(sed -n 's/^Icon=//p' "$build/packaging/"*.desktop)
arch=$(dpkg --print-architecture)
deb="$work/out/parvel_${version}_${arch}.deb"

(cd "$build" && cpack -G DEB -B "$work/out" >"$work/cpack.log" 2>&1) || {
    cat "$work/cpack.log" >&2
    fail "cpack failed"
    exit 1
}
[ -f "$deb" ] || { fail "no $(basename "$deb") in: $(ls "$work/out")"; exit 1; }

# Dependencies come from the binaries, so a fresh system gets the libraries they link.
depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libqt6core6 libqt6widgets6 qt6-qpa-plugins; do
    [[ ", $depends," == *", $library "* || ", $depends," == *", $library,"* ]] ||
        fail "Depends lacks $library: $depends"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
usr="$root/usr"
expected=(
    bin/parvel bin/parvel-cli bin/parvel-modemsim
    share/parvel/Help.pdf
    "share/applications/$desktop_id.desktop"
    "share/metainfo/$desktop_id.metainfo.xml"
    "share/icons/hicolor/scalable/apps/$desktop_id.svg"
    share/man/man1/parvel.1.gz share/man/man1/parvel-cli.1.gz share/man/man1/parvel-modemsim.1.gz
    share/bash-completion/completions/parvel-cli
)
for size in 16 22 24 32 48 64 128 256; do
    expected+=("share/icons/hicolor/${size}x${size}/apps/$desktop_id.png")
done
for path in "${expected[@]}"; do
    [ -s "$usr/$path" ] || fail "missing /usr/$path"
done
for program in parvel parvel-cli parvel-modemsim; do
    [ -x "$usr/bin/$program" ] || fail "/usr/bin/$program is not executable"
    # Nothing may point back into the build tree or lack a library.
    if readelf -d "$usr/bin/$program" | grep -qE 'R(UN)?PATH'; then
        fail "/usr/bin/$program carries a library search path"
    fi
    if ldd "$usr/bin/$program" | grep -q 'not found'; then
        fail "/usr/bin/$program misses libraries: $(ldd "$usr/bin/$program" | grep 'not found')"
    fi
done
for size in 16 256; do
    png="$usr/share/icons/hicolor/${size}x${size}/apps/$desktop_id.png"
    [[ $(file -b "$png") == "PNG image data, $size x $size,"* ]] || fail "$png: $(file -b "$png")"
done

desktop-file-validate "$usr/share/applications/$desktop_id.desktop" ||
    fail "the desktop entry is not valid"
grep -qx "Exec=parvel" "$usr/share/applications/$desktop_id.desktop" ||
    fail "the desktop entry does not start parvel"
appstreamcli validate --no-net "$usr/share/metainfo/$desktop_id.metainfo.xml" >"$work/as.log" 2>&1 ||
    { cat "$work/as.log" >&2; fail "the metainfo is not valid"; }
# The metainfo names the desktop entry that ships beside it.
appstreamcli validate-tree --no-net "$root" >"$work/tree.log" 2>&1 ||
    { cat "$work/tree.log" >&2; fail "the metainfo and the desktop entry do not match"; }
grep -q "<release version=\"$version\"" "$usr/share/metainfo/$desktop_id.metainfo.xml" ||
    fail "the metainfo does not carry version $version"

for page in parvel parvel-cli parvel-modemsim; do
    zcat "$usr/share/man/man1/$page.1.gz" | grep -qi "^\.TH \"\?$page\"\? \"\?1\"\?.*$version" ||
        fail "$page.1 is not the section 1 page of version $version"
done
# Every command's own help is in parvel-cli's page.
commands=$("$usr/bin/parvel-cli" --help | awk '
    $0 == "Commands:" { inside = 1; next }
    inside && /^[[:space:]]*$/ { exit }
    inside { print $1 }')
[[ $'\n'$commands$'\n' == *$'\n'pdu$'\n'* ]] || fail "parvel-cli --help lists no pdu command"
for command in $commands; do
    zcat "$usr/share/man/man1/parvel-cli.1.gz" | grep -q "^\.SS \"$command\"" ||
        fail "parvel-cli.1 does not describe $command"
done

# The packaged programs run from where they were unpacked, without a display.
for program in parvel parvel-cli; do
    shown=$(env -u DISPLAY -u WAYLAND_DISPLAY "$usr/bin/$program" --version) ||
        fail "$program --version failed"
    [ "$shown" = "$program $version" ] || fail "$program --version says \"$shown\""
done
pdu_args=(pdu --to +447700900123 --text "Hello from Parvel")
packaged=$("$usr/bin/parvel-cli" "${pdu_args[@]}") || fail "the packaged parvel-cli pdu failed"
built=$("$build/tools/cli/parvel-cli" "${pdu_args[@]}")
[[ $packaged =~ ^[0-9A-F]+\ [0-9]+$ ]] || fail "parvel-cli pdu printed \"$packaged\""
[ "$packaged" = "$built" ] || fail "the packaged parvel-cli pdu printed \"$packaged\", not \"$built\""

# The completion offers the commands and each command's options, read from the packaged program.
completions() {
    PATH="$usr/bin:$PATH" bash -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1))
        _parvel_cli
        echo "${COMPREPLY[*]}"' _ "$usr/share/bash-completion/completions/parvel-cli" "$@"
}
check_completion() {
    local want=$1
    shift
    local got
    got=$(completions "$@")
    [[ " $got " == *" $want "* ]] || fail "completing \"$*\" offers \"$got\", not $want"
}
check_completion pdu parvel-cli ""
check_completion --version parvel-cli --
check_completion --to parvel-cli pdu --
check_completion --skip-duplicates parvel-cli run --port /dev/ttyUSB0 --s
check_completion text parvel-cli send --mode ""

if ((failures > 0)); then
    echo "package: $failures problem(s) in $(basename "$deb")" >&2
    exit 1
fi
echo "package: $(basename "$deb") holds every file in its place and its programs run"
