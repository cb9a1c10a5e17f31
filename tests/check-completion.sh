#!/usr/bin/env bash
# The bash completion of adress, tried in a bash of its own as a user's
# shell runs it: commands, options, --format's values and the files each
# place takes.
#
# usage: tests/check-completion.sh COMPLETION TOOL
set -euo pipefail
completion=$(realpath "$1") tool=$(realpath "$2")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
touch "$work/a.vcf" "$work/b.csv" "$work/C.DAT" "$work/d.dat" "$work/e.txt"
mkdir "$work/mapp"
failed=0

# WORDS... : what the completion offers after them (the last word is the one
# completed; "" completes an empty word), sorted, one line.
completes() {
    (cd "$work" && env -i PATH="$(dirname "$tool"):/usr/bin:/bin" LANG=C.UTF-8 bash --norc --noprofile -c '
        source "$0"
        COMP_WORDS=("$@")
        COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
        _adress
        printf "%s\n" "${COMPREPLY[@]}" | sort -u | tr "\n" " " | sed "s/ $//"
    ' "$completion" adress "$@")
}
expect() { # WANTED WORDS...
    local wanted=$1 got
    shift
    got=$(completes "$@")
    if [ "$got" != "$wanted" ]; then
        echo "FAIL: adress $* <Tab> offers \"$got\", not \"$wanted\"" >&2
        failed=1
    fi
}

expect 'list' li
expect 'check compact' c
expect '--help --version' --
expect '--deleted --format --help' list --
expect '--dry-run' import --d
expect 'csv vcard' export --format ''
expect 'json plain tsv' search --format ''
expect 'a.vcf b.csv mapp' import ''
expect 'C.DAT d.dat mapp' import a.vcf ''
expect 'C.DAT d.dat mapp' list ''
expect 'C.DAT d.dat mapp' list --format tsv ''
expect '' show ''
expect 'C.DAT d.dat mapp' show 3 ''
expect '' show 3 d.dat ''
expect 'a.vcf b.csv mapp' export -o ''
expect 'C.DAT d.dat mapp' compact -o ''
[ "$failed" = 0 ] && echo "the completion offers what each place takes"
exit "$failed"
