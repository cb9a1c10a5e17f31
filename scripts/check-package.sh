#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh left: lintian passes it
# with no error and no warning; unpacked into a throw-away root (dpkg -x) it
# has every file in its place; its dependencies name Qt's libraries and
# Qt's Swedish catalogue; its desktop entry, AppStream metadata, manual pages
# and completion pass their checks; and its programs keep each user's
# register in that user's own data folder, made at the first start.
#
# usage: scripts/check-package.sh [FOLDER]   (default build-package/)
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
folder=${1:-build-package}

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

deb=$(find "$folder" -maxdepth 1 -name 'adressregister_*.deb' | head -n 1)
[ -n "$deb" ] || fail "no adressregister_*.deb in $folder (scripts/package.sh makes it)"
changes=$(find "$folder" -maxdepth 1 -name 'adressregister_*.changes' | head -n 1)

echo "lintian $(basename "${changes:-$deb}")"
lintian --fail-on error,warning --suppress-tags-from-file /dev/null "${changes:-$deb}" ||
    fail "lintian reports an error or a warning"

depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6core6 qt6-translations-l10n; do
    [[ $depends == *"$needed"* ]] || fail "the package does not depend on $needed: $depends"
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
dpkg -x "$deb" "$root"
appstream_id=$(sed -n 's/^set(ADRESS_APPSTREAM_ID "\([^"]*\)".*/\1/p' app/CMakeLists.txt)
files=(
    usr/bin/adressregister
    usr/bin/adress
    usr/share/applications/adressregister.desktop
    usr/share/icons/hicolor/scalable/apps/adressregister.svg
    "usr/share/metainfo/$appstream_id.metainfo.xml"
    usr/share/man/man1/adress.1.gz
    usr/share/man/man1/adressregister.1.gz
    usr/share/man/sv/man1/adress.1.gz
    usr/share/man/sv/man1/adressregister.1.gz
    usr/share/bash-completion/completions/adress
    usr/share/doc/adressregister/copyright
    usr/share/doc/adressregister/changelog.Debian.gz
)
for size in 16 32 48 64 128 256; do
    files+=("usr/share/icons/hicolor/${size}x${size}/apps/adressregister.png")
done
for file in "${files[@]}"; do
    [ -f "$root/$file" ] || fail "the package has no /$file"
done
[ -x "$root/usr/bin/adressregister" ] && [ -x "$root/usr/bin/adress" ] ||
    fail "the programs are not executable"

entry=$root/usr/share/applications/adressregister.desktop
desktop-file-validate "$entry" || fail "the desktop entry is not valid"
grep -qx 'Exec=adressregister %f' "$entry" || fail "the desktop entry does not start adressregister from PATH"
grep -qx 'Icon=adressregister' "$entry" || fail "the desktop entry does not name the icon of the theme"
appstreamcli validate --no-net "$root/usr/share/metainfo/$appstream_id.metainfo.xml" ||
    fail "the AppStream metadata is not valid"

# Each user's register in their own data folder: two users, two registers,
# the folder made at the first start. XDG_DATA_HOME names another folder.
tool=$root/usr/bin/adress
printf 'EfterNamn,FörNamn\r\nBerg,Anna\r\n' >"$work/anna.csv"
printf 'EfterNamn,FörNamn\r\nEk,Bo\r\n' >"$work/bo.csv"
for user in anna bo; do
    mkdir -p "$work/$user"
    HOME=$work/$user XDG_DATA_HOME='' "$tool" import "$work/$user.csv" >/dev/null ||
        fail "adress import failed for $user"
    [ -f "$work/$user/.local/share/Adress Register/Adress.dat" ] ||
        fail "adress did not keep $user's register in ~/.local/share/Adress Register"
done
[ "$(HOME=$work/anna XDG_DATA_HOME='' "$tool" list)" = "Berg, Anna" ] || fail "anna's register is not hers alone"
[ "$(HOME=$work/bo XDG_DATA_HOME='' "$tool" list)" = "Ek, Bo" ] || fail "bo's register is not his alone"
# The window too, started as a user starts it (offscreen), makes its
# register there at its first start.
mkdir -p "$work/cia"
HOME=$work/cia XDG_DATA_HOME='' QT_QPA_PLATFORM=offscreen timeout 5 "$root/usr/bin/adressregister" \
    >/dev/null 2>&1 || true
[ -f "$work/cia/.local/share/Adress Register/Adress.dat" ] ||
    fail "the window did not make its register in ~/.local/share/Adress Register"
HOME=$work/anna XDG_DATA_HOME=$work/data "$tool" list >/dev/null 2>&1 || true
[ -d "$work/data/Adress Register" ] || fail "adress did not make its folder in XDG_DATA_HOME"
HOME=$work/anna XDG_DATA_HOME=$work/data "$tool" --help | grep -qF "$work/data/Adress Register/Adress.dat" ||
    fail "adress --help does not name the register in XDG_DATA_HOME"
[ -z "$(find "$root" -name 'Adress.dat')" ] || fail "a register was made beside the program"

# man finds each page in the language asked for.
for page in adress adressregister; do
    [ "$(MANPATH=$root/usr/share/man LC_ALL=C man -w -L sv "$page")" = "$root/usr/share/man/sv/man1/$page.1.gz" ] ||
        fail "man -L sv $page does not find the Swedish page"
    [ "$(MANPATH=$root/usr/share/man LC_ALL=C man -w -L C "$page")" = "$root/usr/share/man/man1/$page.1.gz" ] ||
        fail "man $page does not find the English page"
done

# The manual pages and the completion, as installed, against the programs.
HOME=$work/anna XDG_DATA_HOME=$work/data bash tests/check-manual.sh "$tool" \
    "$root/usr/bin/adressregister" "$root/usr/share/man" "$work/data/Adress Register" \
    "~/.local/share/Adress Register"
HOME=$work/anna XDG_DATA_HOME=$work/data bash tests/check-completion.sh \
    "$root/usr/share/bash-completion/completions/adress" "$tool"
echo "the package is in order: $deb"
