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
# Testing: the Swedish locale the tests run under (generated below),
# benchmarks, clang for the fuzz targets, clang-format and clang-tidy for the
# lint, a virtual X server with the tools that look at the window from
# outside and type into it (XTEST, a Swedish keyboard layout), the
# accessibility bus, the desktop-entry checks, and the contact programs that
# read the command-line tool's exports back (a vCard library, khard, abook);
# the CardDAV server and sync program that the sync's tests run against
# (Radicale, vdirsyncer), with strace, which stops the sync at each step;
# and for the Debian package: its tools and checker (dpkg-dev, debhelper,
# lintian), the AppStream validator, and man and groff to render the manual
# pages.
test_packages=(
    locales
    libbenchmark-dev
    clang libclang-rt-dev clang-format clang-tidy
    xvfb xauth x11-utils x11-xkb-utils xdotool dbus libx11-dev libxdamage-dev libxtst-dev
    at-spi2-core python3-pyatspi
    desktop-file-utils libglib2.0-bin
    python3-vobject khard abook
    radicale vdirsyncer strace
    dpkg-dev debhelper lintian appstream man-db groff
)

testing=yes
case ${1:-} in
--run)
    packages=("${run_packages[@]}")
    testing=no
    ;;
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
# The tests run under sv_SE.UTF-8, as on a Swedish user's machine, where the
# system's error texts are Swedish: a test that compares them with Qt's
# English ones fails here too, not only there.
locale_missing=no
if [ "$testing" = yes ] && ! locale -a 2>/dev/null | grep -qix 'sv_SE\.utf-\?8'; then
    locale_missing=yes
fi
[ ${#missing[@]} -eq 0 ] && [ "$locale_missing" = no ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    command -v sudo >/dev/null || {
        echo "Needs root or sudo to install: ${missing[*]} ${locale_missing/yes/sv_SE.UTF-8}" >&2
        exit 1
    }
    sudo=(sudo)
fi
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
if [ "$locale_missing" = yes ]; then
    echo "Generating the locale sv_SE.UTF-8"
    if grep -q '^# *sv_SE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        "${sudo[@]}" sed -i 's/^# *\(sv_SE.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^sv_SE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'sv_SE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen >/dev/null
    # Without it the tests would quietly run in the C locale instead.
    locale -a | grep -qix 'sv_SE\.utf-\?8' || {
        echo "install-deps: sv_SE.UTF-8 could not be generated" >&2
        exit 1
    }
fi
