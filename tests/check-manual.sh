#!/usr/bin/env bash
# The manual pages say what the programs' --help says: each page renders
# without a warning at 80 columns; the Swedish pages hold the programs' own
# help word for word (the help the built programs print, their register's
# folder as the page names it) and every command's; the English ones name
# every command and option.
#
# usage: tests/check-manual.sh TOOL WINDOW MANDIR HOME SHOWNHOME
#   MANDIR     holds man1/ (English) and sv/man1/ (Swedish)
#   HOME       the register's folder the programs use here
#   SHOWNHOME  the register's folder as the pages name it
set -euo pipefail
tool=$1 window=$2 mandir=$3 home=$4 shown=$5
export LANG=C.UTF-8 LC_ALL=C.UTF-8 MANWIDTH=80
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}
# One line, each run of white space a single space, as the rendered page and
# the help compare.
simplified() { tr -s ' \t\n' '   ' | sed 's/^ //; s/ $//'; }

page_of() {
    local found
    for found in "$mandir/$1/$2.1" "$mandir/$1/$2.1.gz"; do
        [ -f "$found" ] && { echo "$found"; return; }
    done
    fail "no manual page $1/$2.1 in $mandir"
}
rendered() {
    man --warnings -l "$1" 2>"$work/warnings" | col -b >"$work/page"
    [ ! -s "$work/warnings" ] || fail "$1 renders with warnings: $(cat "$work/warnings")"
    simplified <"$work/page"
}
contains() { # TEXT NEEDLE WHAT
    [[ $1 == *"$2"* ]] || fail "$3: the page lacks \"$2\""
}
# The help as the page shows it: the register's folder named as there.
help_of() { "$@" | simplified | sed "s|$(printf '%s' "$home" | sed 's/[|&\\]/\\&/g')|$shown|g"; }

adress_sv=$(rendered "$(page_of sv/man1 adress)")
adress_en=$(rendered "$(page_of man1 adress)")
window_sv=$(rendered "$(page_of sv/man1 adressregister)")
window_en=$(rendered "$(page_of man1 adressregister)")

contains "$adress_sv" "$(help_of "$tool" --help)" "adress (sv), adress --help"
commands=$("$tool" --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p')
[ -n "$commands" ] || fail "adress --help lists no commands"
for command in $commands; do
    contains "$adress_sv" "$(help_of "$tool" "$command" --help)" "adress (sv), adress $command --help"
    contains "$adress_en" "adress $command " "adress (en)"
    options=$("$tool" "$command" --help | grep -o -- '^  -[a-z-]*\(, --[a-z0-9-]*\)\?' | grep -o -- '-[a-z0-9-]*')
    [ -n "$options" ] || fail "adress $command --help lists no options"
    for option in $options; do
        contains "$adress_en" "$option" "adress (en), adress $command"
    done
done
for section in 'SLUTSTATUS' 'FILER' 'EXEMPEL'; do contains "$adress_sv" "$section" "adress (sv)"; done
for section in 'EXIT STATUS' 'FILES' 'EXAMPLES'; do contains "$adress_en" "$section" "adress (en)"; done

# The window's help names the program as it was started: start it by name.
window_help=$(help_of bash -c 'exec -a adressregister "$0" --help' "$window")
contains "$window_sv" "$window_help" "adressregister (sv), adressregister --help"
for option in --help --version; do contains "$window_en" "$option" "adressregister (en)"; done
contains "$window_en" "$shown/Adress.dat" "adressregister (en)"
echo "the manual pages match the help"
