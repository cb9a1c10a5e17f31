#!/usr/bin/env bash
# Installs the Debian packages the program needs, and nothing when they are
# all there already. Uses sudo when not root.
#
#   scripts/install-deps.sh         what building, running, testing and
#                                   benchmarking need (scripts/test.sh)
#   scripts/install-deps.sh --run   only what building and running need
#                                   (scripts/run.sh)
set -euo pipefail

# Building and running: the compiler and Qt, Qt's translation tools (the
# window's messages are compiled from translations/), Qt's own Swedish texts,
# and a font that every desktop has.
run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-base-dev-tools libgl-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    fonts-dejavu-core
)
# Testing: benchmarks, clang for the fuzz targets, a virtual X server with
# the tools that look at the window from outside and type into it (XTEST, a
# Swedish keyboard layout), the accessibility bus, the desktop-entry checks,
# and the contact programs that read the command-line tool's exports back
# (a vCard library, khard, abook).
test_packages=(
    libbenchmark-dev
    clang libclang-rt-dev
    xvfb xauth x11-utils x11-xkb-utils xdotool dbus libx11-dev libxdamage-dev libxtst-dev
    at-spi2-core python3-pyatspi
    desktop-file-utils libglib2.0-bin
    python3-vobject khard abook
)

case ${1:-} in
--run) packages=("${run_packages[@]}") ;;
'') packages=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 [--run]" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || { echo "Needs root or sudo to install: ${missing[*]}" >&2; exit 1; }
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
