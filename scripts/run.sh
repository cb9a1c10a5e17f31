#!/usr/bin/env bash
# Installs what building and running need, builds the program, installs it
# into a folder of the user's own and starts it from there. The program keeps
# its register (Adress.dat and Adress.cmt) beside its executable, so that
# folder, not the build tree, holds the user's addresses: rebuilding, or
# deleting the build directory, never touches them.
#
# usage: scripts/run.sh [--no-start] [FOLDER]
#   FOLDER      where to install; default $ADRESS_HOME, else "$HOME/Adress Register"
#   --no-start  install and say where, but do not start the program
# The build directory is build/ (ADRESS_BUILD_DIR chooses another).
set -euo pipefail
cd "$(dirname "$0")/.."
clone=$PWD

usage() {
    echo "usage: scripts/run.sh [--no-start] [FOLDER]" >&2
    exit 2
}

start=yes
folder=''
for argument in "$@"; do
    case $argument in
    --no-start) start=no ;;
    -*) usage ;;
    *)
        [ -z "$folder" ] || usage
        folder=$argument
        ;;
    esac
done
[ -n "$folder" ] || folder=${ADRESS_HOME:-${HOME:?HOME is not set}/Adress Register}
folder=$(realpath -m -- "$folder")
build=${ADRESS_BUILD_DIR:-build}

# A folder inside the clone would go with the next `git clean -xdf`.
case $folder/ in
"$clone"/*)
    echo "run.sh: $folder is inside this clone, where cleaning the build would delete" \
        "the register; choose a folder outside it." >&2
    exit 2
    ;;
esac

scripts/install-deps.sh --run
cmake --preset release -B "$build" >/dev/null
# Everything the installation holds: the program and the command-line tool.
cmake --build "$build"
cmake --install "$build" --prefix "$folder" >/dev/null

program="$folder/bin/adressregister"
register="$folder/bin/Adress.dat"

# Earlier versions of this script ran the program in build/bin/, where it
# kept its register: bring that register along rather than start empty.
old="$clone/build/bin"
if [ -f "$old/Adress.dat" ] && [ ! -e "$register" ]; then
    cp -p "$old/Adress.dat" "$register"
    if [ -f "$old/Adress.cmt" ]; then cp -p "$old/Adress.cmt" "$folder/bin/Adress.cmt"; fi
    echo "Copied the register that was in $old to $folder/bin."
fi

echo "The program:  $program"
echo "The register: $register (with Adress.cmt beside it)"
echo "The desktop entry: $folder/share/applications/adressregister.desktop"
if [ "$start" = yes ]; then
    exec "$program"
fi
