#!/usr/bin/env bash
# Builds the Debian package the Debian way: installs the build dependencies
# that debian/control names (through sudo when not root), then runs
# dpkg-buildpackage -us -uc -b on a copy of the source, since it writes its
# results beside the source folder.
#
# usage: scripts/package.sh [FOLDER]
#   FOLDER  where the .deb (with its .buildinfo and .changes) is left;
#           default build-package/ in the clone
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD
out=$(realpath -m -- "${1:-build-package}")

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive
if ! dpkg-query -W -f='${Status}' dpkg-dev 2>/dev/null | grep -q 'install ok installed'; then
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends dpkg-dev >/dev/null
fi
if ! dpkg-checkbuilddeps >/dev/null 2>&1; then
    echo "Installing the package's build dependencies"
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get build-dep -y -qq --no-install-recommends "$repo" >/dev/null
fi

version=$(dpkg-parsechangelog -S Version)
upstream=${version%-*}
rm -rf "$out"
source="$out/source/adressregister-$upstream"
mkdir -p "$source"
# The source as the clone holds it, without its build folders.
if git -C "$repo" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$repo" ls-files -z --cached --others --exclude-standard |
        (cd "$repo" && xargs -0 cp --parents -t "$source" --)
else
    tar -C "$repo" --exclude='./build*' -cf - . | tar -C "$source" -xf -
fi

(cd "$source" && dpkg-buildpackage -us -uc -b)
mv "$out/source"/*.deb "$out/source"/*.buildinfo "$out/source"/*.changes "$out/"
rm -rf "$out/source"
echo "The package: $(ls "$out"/adressregister_*.deb)"
