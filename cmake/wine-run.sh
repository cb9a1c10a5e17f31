#!/usr/bin/env bash
# Runs a Windows program under Wine for ctest, headless:
#   wine-run.sh PREFIX WINDOWS_PATHS PROGRAM [ARGUMENTS...]
# PREFIX is a Wine prefix of the build's own, WINDOWS_PATHS the Unix folders
# (colon-separated) that hold the DLLs the program needs.
set -euo pipefail
prefix=$1 paths=$2
shift 2

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# Wine keeps no QT_* variable from the Unix side; it passes WINEQT_* on as QT_*.
while IFS='=' read -r name value; do
    case $name in
    QT_*) export "WINE$name=$value" ;;
    esac
done < <(env)
# Wine names Unix files in the C library's charset: names with å, ä or ö
# need a UTF-8 one, whatever language LANG names.
export LC_CTYPE=C.UTF-8
unset LC_ALL
winepath=""
IFS=: read -ra dirs <<<"$paths"
for dir in "${dirs[@]}"; do
    winepath+="Z:${dir//\//\\};"
done
export WINEPATH=$winepath

# Made once, without a display, by whichever test starts first.
if [ ! -f "$prefix/system.reg" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        [ -f "$prefix/system.reg" ] || env -u DISPLAY -u WAYLAND_DISPLAY wineboot --init >/dev/null 2>&1
    ) 9>"$prefix.lock"
fi

# A Windows test process has been seen to hang after its last test; none
# takes long, so each gets a limit of its own.
exec env -u DISPLAY -u WAYLAND_DISPLAY timeout --kill-after=10 "${ADRESS_WINE_TIMEOUT:-240}" wine "$@"
