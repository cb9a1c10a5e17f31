#!/usr/bin/env bash
# Installs what is missing, builds the program and its benchmarks in Release
# and runs them, then prints the ratios the speed and memory targets are
# stated in. Takes a few minutes. Arguments go to the in-process benchmark
# program, e.g.
#   scripts/bench.sh --benchmark_filter=Search
# ADRESS_START_ROUNDS (default 21; 0 skips) sets the rounds of whole starts of
# the program, timed at a private X server (Xvfb) from outside the process;
# ADRESS_KEY_ROUNDS (default 40; 0 skips) the rounds of search keystrokes
# typed into two running copies of it there, full register against 40 records.
# --benchmark_filter=NONE skips the in-process benchmarks.
# ADRESS_BENCH_BASELINE names another build's adress (main's, say): the import
# of a phone's export is then timed against it, round by round.
# The registers the benchmarks write live under the build directory, so that
# syncs to disk reach a real disk even where /tmp is in memory.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${ADRESS_BENCH_BUILD:-build-bench}
case $build in /*) ;; *) build="$PWD/$build" ;; esac
start_rounds=${ADRESS_START_ROUNDS:-21}
key_rounds=${ADRESS_KEY_ROUNDS:-40}

cmake --preset bench -B "$build" >/dev/null
cmake --build "$build" --target adress_bench adress_peakmem adress_startwatch adress_keywatch \
    adressregister adress

scratch="$build/bench-registers"
mkdir -p "$scratch"
runtime="$build/bench-runtime"
mkdir -p "$runtime"
chmod 700 "$runtime"
echo "Registers in $scratch ($(stat -f -c %T "$scratch") file system)"
export TMPDIR="$scratch" XDG_RUNTIME_DIR="$runtime"
export QT_LOGGING_RULES='qt.qpa.*=false'
QT_QPA_PLATFORM=offscreen "$build/bench/adress_bench" "$@"

[ "$start_rounds" -gt 0 ] || [ "$key_rounds" -gt 0 ] || exit 0

# Whole starts and keystrokes: the program as a user starts it, in the Swedish
# locale with a Swedish keyboard, on a display of its own with one private
# session bus (without one, each start would start a bus daemon of its own).
work=$(mktemp -d)
xvfb_pid='' dbus_pid=''
cleanup() {
    # The session bus starts the accessibility bus: it ends with it.
    if [ -n "$dbus_pid" ]; then pkill -P "$dbus_pid" 2>/dev/null || true; fi
    for pid in "$dbus_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; exit 1; }
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY
# Å, Ä and Ö on keys of their own, as the register's users type them; where
# the server does not take the layout, adress_keywatch binds what it types to
# empty keycodes and says so.
setxkbmap se || echo "setxkbmap se failed: the keyboard layout stays the server's" >&2
{
    read -r DBUS_SESSION_BUS_ADDRESS
    read -r dbus_pid
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME
export QT_QPA_PLATFORM=xcb LANG=sv_SE.UTF-8 LC_ALL=''
if [ "$start_rounds" -gt 0 ]; then
    "$build/bench/adress_startwatch" "$build/bin/adressregister" "$start_rounds"
fi
if [ "$key_rounds" -gt 0 ]; then
    "$build/bench/adress_keywatch" "$build/bin/adressregister" "$key_rounds"
fi
