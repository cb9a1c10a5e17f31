#!/usr/bin/env bash
# Installs a built tree into a fresh folder of the kind a user installs into
# (its name has spaces, quotes and a dollar sign) and checks what landed there:
# the executable, linking only system libraries; the command-line tool beside
# it; the icon, scalable and drawn large, in the hicolor theme; and a valid
# desktop entry, in Swedish too, that, launched as a desktop launches it,
# starts that very executable.
#
# usage: scripts/check-install.sh <build directory>
set -euo pipefail
build=$1

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix="$work/Mina \"egna\" program \$HOME"
cmake --install "$build" --prefix "$prefix" >/dev/null

program="$prefix/bin/adressregister"
icon="$prefix/share/icons/hicolor/scalable/apps/adressregister.svg"
large="$prefix/share/icons/hicolor/256x256/apps/adressregister.png"
entry="$prefix/share/applications/adressregister.desktop"
[ -x "$program" ] || fail "no executable at $program"
[ -f "$icon" ] || fail "no scalable icon at $icon"
grep -q '<svg' "$icon" || fail "$icon is not an SVG picture"
[ -f "$large" ] || fail "no large icon at $large"
[ "$(od -An -tx1 -j16 -N8 "$large" | tr -d ' \n')" = 0000010000000100 ] ||
    fail "$large is not a 256 x 256 PNG picture"
[ -f "$entry" ] || fail "no desktop entry at $entry"

# Copied anywhere, the program must still start: nothing may come from the
# build tree or be missing.
foreign=$(ldd "$program" | grep -Ev '=> /(usr/)?lib/|linux-vdso|^[[:space:]]*/lib' || true)
[ -z "$foreign" ] || fail "links libraries other than the system's: $foreign"

# The command-line tool beside the window, on Qt Core alone, and working on
# the register beside itself, the window's, when given no data file.
tool="$prefix/bin/adress"
[ -x "$tool" ] || fail "no command-line tool at $tool"
foreign=$(ldd "$tool" | grep -Ev '=> /(usr/)?lib/|linux-vdso|^[[:space:]]*/lib' || true)
[ -z "$foreign" ] || fail "the tool links libraries other than the system's: $foreign"
! ldd "$tool" | grep -Eq 'libQt6(Gui|Widgets)' || fail "the tool links Qt's GUI libraries"
printf 'EfterNamn,FörNamn\r\nBerg,Anna\r\n' >"$work/people.csv"
"$tool" import --format csv "$work/people.csv" >/dev/null || fail "adress import failed"
[ -f "$prefix/bin/Adress.dat" ] || fail "adress did not use Adress.dat beside the program"
[ "$("$tool" list)" = "Berg, Anna" ] || fail "adress list does not list the register beside it"
rm -f "$prefix/bin/Adress.dat" "$prefix/bin/Adress.cmt"

desktop-file-validate "$entry" || fail "the desktop entry is not valid"
[ "$(sed -n 's/^Icon=//p' "$entry")" = "$icon" ] || fail "the desktop entry names another icon"
for key in 'Name[sv]' Comment 'Comment[sv]' Keywords 'Keywords[sv]'; do
    grep -q "^$(sed 's/[][]/\\&/g' <<<"$key")=." "$entry" || fail "the desktop entry has no $key"
done
for word in kontakter adresser telefon contacts addresses; do
    grep -Eq "^Keywords(\[sv\])?=(.*;)?$word;" "$entry" || fail "the desktop entry's keywords lack $word"
done
grep -qx 'Categories=Office;ContactManagement;' "$entry" || fail "the desktop entry's categories are not Office, ContactManagement"
# Offered for contacts ("Öppna med"): vCard and CSV files.
for type in text/vcard text/csv; do
    grep -Eq "^MimeType=(.*;)?$type;" "$entry" || fail "the desktop entry does not offer the program for $type"
done

# Launch the entry with GLib's launcher, with a stand-in in the program's
# place that writes down the path it was started as and the file it was
# given.
mv "$program" "$work/adressregister"
# shellcheck disable=SC2016 # the stand-in expands $0 and $1 itself
printf '#!/bin/sh\nprintf "%%s\\n%%s\\n" "$0" "$1" >"$(dirname "$0")/started"\n' >"$program"
chmod +x "$program"
launch() {
    rm -f "$prefix/bin/started"
    env -u DISPLAY -u WAYLAND_DISPLAY gio launch "$entry" "$@" || fail "gio cannot launch the desktop entry"
    for _ in $(seq 50); do
        [ -s "$prefix/bin/started" ] && break
        sleep 0.1
    done
}
launch
[ "$(head -n 1 "$prefix/bin/started" 2>/dev/null)" = "$program" ] ||
    fail "launching the desktop entry did not start $program"
printf 'BEGIN:VCARD\r\nVERSION:4.0\r\nN:Berg;Anna;;;\r\nEND:VCARD\r\n' >"$work/Anna Berg.vcf"
launch "$work/Anna Berg.vcf"
[ "$(sed -n 2p "$prefix/bin/started" 2>/dev/null)" = "$work/Anna Berg.vcf" ] ||
    fail "opening a vCard with the desktop entry did not hand the file to $program"
echo "installed and launched: $program"
