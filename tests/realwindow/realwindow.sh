#!/usr/bin/env bash
# Starts the program as a user does and checks it from outside the process:
# the executable is copied into a fresh folder beside a register of five live
# records, started on a virtual X server, and must show its window with the
# right caption and client size, take a screenshot, and end with status 0 when
# the window is asked to close.
#
# usage: realwindow.sh <adressregister> <sample_register> <xwindow> <screenshot.png>
#
# With ADRESS_RUN_SH=<clone> the program is instead installed as a user
# installs it, by the clone's scripts/run.sh --no-start (building in
# ADRESS_BUILD_DIR), into a folder outside the clone, and started from there;
# the register beside it must survive running run.sh again, and none may
# appear in the build tree.
set -euo pipefail

program=$1 sample_register=$2 xwindow=$3 screenshot=$4

# sample_register writes seven slots, two of them deleted.
expected_caption='Adress Register    5  Poster'
# 8775 x 5580 twips at 15 twips a pixel.
client_width=585
client_height=372

fail() {
    echo "FAIL: $*" >&2
    if [ -s "${work:-}/app.log" ]; then
        echo "--- program output" >&2
        cat "$work/app.log" >&2
    fi
    exit 1
}

for tool in Xvfb dbus-daemon xdotool xwininfo /usr/bin/python3; do
    command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

work=$(mktemp -d)
xvfb_pid='' dbus_pid='' app_pid=''
cleanup() {
    # The accessibility bus was started by the session bus: end it with it.
    if [ -n "$dbus_pid" ]; then pkill -P "$dbus_pid" 2>/dev/null || true; fi
    for pid in "$app_pid" "$dbus_pid" "$xvfb_pid"; do
        if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
poll() {
    local tries=$(($1 * 10))
    shift
    while ! "$@"; do
        tries=$((tries - 1))
        [ "$tries" -gt 0 ] || return 1
        sleep 0.1
    done
}

# A display of our own: Xvfb picks a free number and writes it once it is ready.
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
poll 10 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

# One private session bus, ended by its pid: without one the program would
# start a bus daemon of its own and leave it running.
{
    read -r DBUS_SESSION_BUS_ADDRESS
    read -r dbus_pid
} < <(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SESSION_BUS_ADDRESS

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb
# Screen readers turn Qt's accessibility on through the desktop's settings;
# without a desktop, this does.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
unset QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_AUTO_SCREEN_SCALE_FACTOR QT_QPA_PLATFORMTHEME

install_with_run_sh() {
    ADRESS_HOME='' "$ADRESS_RUN_SH/scripts/run.sh" --no-start "$1" >"$work/run.log" 2>&1 ||
        { cat "$work/run.log" >&2; fail "scripts/run.sh --no-start failed"; }
}
if [ -n "${ADRESS_RUN_SH:-}" ]; then
    home="$work/Mina adresser"
    install_with_run_sh "$home"
    folder="$home/bin"
    grep -qF "The register: $folder/Adress.dat" "$work/run.log" ||
        fail "run.sh did not say where the register is: $(cat "$work/run.log")"
    [ -x "$folder/adressregister" ] || fail "run.sh installed no program in $folder"
    echo "installed by run.sh: $folder/adressregister"
else
    folder="$work/Mina adresser"
    mkdir "$folder"
    cp "$program" "$folder/adressregister"
fi
"$sample_register" "$folder"
cp "$folder/Adress.dat" "$work/before.dat"

(cd / && exec "$folder/adressregister") >"$work/app.log" 2>&1 &
app_pid=$!

find_window() {
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window appeared"
    window=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Adress Register' 2>/dev/null |
        head -n1) && [ -n "$window" ]
}
window=''
poll 30 find_window || fail "no window appeared within 30 seconds"

# The caption gets its count once the register is loaded, just after showing.
caption_is_right() {
    caption=$(xdotool getwindowname "$window")
    [ "$caption" = "$expected_caption" ]
}
caption=''
poll 10 caption_is_right || fail "caption is \"$caption\", expected \"$expected_caption\""

/usr/bin/python3 "$(dirname "$0")/a11ytree.py" "$app_pid" "$expected_caption" ||
    fail "the window's controls are not on the accessibility bus by name"

# The client area is measured in the window's pixels (it is not a window of
# its own): the teal background below the menu bar must be exactly the
# designed size, and the window exactly that wide and that much taller than
# the menu bar.
client_is_right() {
    read -r top width height < <("$xwindow" client "$window") &&
        [ "$width" = "$client_width" ] && [ "$height" = "$client_height" ]
}
top='' width='' height=''
poll 5 client_is_right ||
    fail "client area is ${width}x${height}, expected ${client_width}x${client_height}"
geometry=$(LC_ALL=C xwininfo -id "$window")
window_width=$(sed -n 's/^ *Width: *//p' <<<"$geometry")
window_height=$(sed -n 's/^ *Height: *//p' <<<"$geometry")
[ "$window_width" = "$client_width" ] || fail "window is $window_width wide, expected $client_width"
[ "$window_height" = $((top + client_height)) ] ||
    fail "window is $window_height high with a ${top}-pixel menu bar, expected $((top + client_height))"
echo "window $window: \"$caption\", ${window_width}x${window_height}," \
    "menu bar $top, client ${width}x${height}"

# The keyboard, as a user presses it. The delete warning (Alt+T) is an alert
# with Swedish buttons, and Esc answers it Avbryt; F10 opens Arkiv, and Esc
# twice leaves the menu and the menu bar without starting an edit.
a11ystate() { /usr/bin/python3 "$(dirname "$0")/a11ystate.py" "$app_pid" "$1"; }
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
a11ystate browse || fail "the window is not browsing at start"
xdotool key --clearmodifiers alt+t
a11ystate warning || fail "Alt+T did not show the delete warning with Swedish buttons"
xdotool key Escape
a11ystate browse || fail "Esc did not answer the delete warning"
# Without a window manager nobody gives the window the focus back.
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key F10
a11ystate menu || fail "F10 did not open Arkiv"
xdotool key Escape
sleep 0.2
xdotool key Escape
a11ystate browse || fail "Esc from the menu bar started an edit or left the menu open"

# Arkiv, Öppna of a vCard file: the question of importing it into the open
# register, "Lägga till ...?" with Lägg till and Avbryt; Esc answers Avbryt,
# and the list and the register are as they were.
printf 'BEGIN:VCARD\r\nVERSION:3.0\r\nN:Berg;Anna;;;\r\nFN:Anna Berg\r\nEND:VCARD\r\n' \
    >"$work/kontakter.vcf"
a11ystate listed || fail "the list does not show the register's people"
xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
xdotool key F10
a11ystate menu || fail "F10 did not open Arkiv"
xdotool key Down Down Return
dialog_is_shown() {
    [ "$(xdotool search --onlyvisible --pid "$app_pid" --name '.' 2>/dev/null | wc -l)" -gt 1 ]
}
poll 10 dialog_is_shown || fail "Öppna showed no file dialog"
sleep 0.5
xdotool type --delay 20 "$work/kontakter.vcf"
xdotool key Return
a11ystate import || fail "Öppna of a vCard file did not ask to import it"
xdotool key Escape
a11ystate browse || fail "Esc did not answer the question of importing"
a11ystate listed || fail "after Öppna of a vCard file the list no longer shows the register"
caption=$(xdotool getwindowname "$window")
[ "$caption" = "$expected_caption" ] || fail "after Öppna of a vCard file the caption is \"$caption\""

mkdir -p "$(dirname "$screenshot")"
"$xwindow" shot "$window" "$screenshot" || fail "cannot take the screenshot"
echo "screenshot: $screenshot"

# Closing the window as a window manager's close button does must end the
# program, with status 0, and leave the register as it was.
"$xwindow" close "$window" || fail "cannot ask the window to close"
exited() { ! kill -0 "$app_pid" 2>/dev/null; }
poll 10 exited || fail "the program did not end within 10 seconds of closing its window"
status=0
wait "$app_pid" || status=$?
app_pid=''
[ "$status" -eq 0 ] || fail "the program ended with status $status"
cmp -s "$work/before.dat" "$folder/Adress.dat" || fail "closing the window changed Adress.dat"
echo "closed: the program ended with status 0"

if [ -n "${ADRESS_RUN_SH:-}" ]; then
    # Installing again updates the program and leaves its register alone;
    # the build tree holds no register.
    install_with_run_sh "$home"
    cmp -s "$work/before.dat" "$folder/Adress.dat" || fail "running run.sh again changed the register"
    [ -f "$folder/Adress.cmt" ] || fail "running run.sh again removed Adress.cmt"
    built=${ADRESS_BUILD_DIR:-build}
    case $built in /*) ;; *) built="$ADRESS_RUN_SH/$built" ;; esac
    stray=$(find "$built" -iname 'adress.dat' 2>/dev/null || true)
    [ -z "$stray" ] || fail "a register in the build tree: $stray"
    echo "run.sh again: the register in $folder is as it was"
fi
