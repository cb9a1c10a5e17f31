# bash completion for adress: its commands, each command's options, the
# values --format takes, and the files each place expects (vCard and CSV
# files to import or export to, data files of registers). The commands and
# options come from the program's own help, so that they are always its own.

_adress_files() { # EXTENSION... : folders, and files with one of these endings
    local extension
    COMPREPLY+=($(compgen -d -- "$cur"))
    for extension in "$@"; do
        COMPREPLY+=($(compgen -f -X "!*.$extension" -- "$cur"))
        COMPREPLY+=($(compgen -f -X "!*.${extension^^}" -- "$cur"))
    done
}

_adress() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}
    local tool=${COMP_WORDS[0]} IFS=$'\n'
    COMPREPLY=()
    if [ "$COMP_CWORD" -eq 1 ]; then
        local commands
        commands=$("$tool" --help 2>/dev/null | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p')
        COMPREPLY=($(compgen -W "$commands"$'\n--help\n--version' -- "$cur"))
        return
    fi
    local command=${COMP_WORDS[1]} help
    help=$("$tool" "$command" --help 2>/dev/null) || return
    # The options that take a value: "--format <vcard|csv>", "-o, --output <FIL>".
    local valued
    valued=$(sed -n 's/^  \(-[a-z], \)\?\(--[a-z0-9-]*\) <.*/\1\2/p' <<<"$help" | tr -s ', ' '\n\n')
    if [[ $'\n'$valued$'\n' == *$'\n'$prev$'\n'* ]]; then
        local values
        values=$(sed -n "s/^  .*${prev} <\([^>]*|[^>]*\)>.*/\1/p" <<<"$help" | tr '|' '\n')
        if [ -n "$values" ]; then
            COMPREPLY=($(compgen -W "$values" -- "$cur"))
        elif [ "$command" = compact ]; then
            _adress_files dat
        else
            _adress_files vcf vcard csv
        fi
        return
    fi
    if [[ $cur == -* ]]; then
        local options
        options=$(grep -o -- '^  -[a-z-]*\(, --[a-z0-9-]*\)\?' <<<"$help" | grep -o -- '-[a-z0-9-]*')
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi
    # Which argument this is: the usage line names the required ones before
    # the optional data file ("adress show [options] SLOT [DATAFILE]").
    local required=0 word
    for word in $(head -n 1 <<<"$help" | tr ' ' '\n' | tail -n +3); do
        [[ $word == \[* ]] || required=$((required + 1))
    done
    local position=0 i
    for ((i = 2; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [[ $word == -* ]]; then
            [[ $'\n'$valued$'\n' == *$'\n'$word$'\n'* ]] && i=$((i + 1))
            continue
        fi
        position=$((position + 1))
    done
    if [ "$position" -lt "$required" ]; then
        # import's one required argument is the file to read; the others' are
        # a slot number or a text.
        [ "$command" = import ] && _adress_files vcf vcard csv
    elif [ "$position" -eq "$required" ]; then
        _adress_files dat
    fi
}
complete -o filenames -F _adress adress
