#!/usr/bin/env bash
# The program for Windows: cross-built on Debian 12 with mingw-w64 against a
# Qt built from Debian's own qt6-base source, its test suite run under Wine
# without a display, and a portable folder and zip a Windows user unzips
# anywhere and starts.
#
#   scripts/windows.sh           everything: packages, Qt (once), the program,
#                                the tests under Wine, the folder and the zip
#   scripts/windows.sh --qt      only make sure the Windows Qt is in the cache
#   scripts/windows.sh --no-test everything but the tests
#
# Qt for Windows is built once into a cache folder outside the clone and
# reused while its configure line (and the toolchain file) is unchanged:
# ADRESS_WINDOWS_CACHE, by default /var/cache/adressregister as root and
# ~/.cache/adressregister otherwise. The project is built in build-windows/
# (ADRESS_WINDOWS_BUILD), the folder and zip are left in build-windows/dist/.
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

mode=all
case ${1:-} in
'') ;;
--qt) mode=qt ;;
--no-test) mode=notest ;;
*)
    echo "usage: $0 [--qt | --no-test]" >&2
    exit 2
    ;;
esac

if [ "$(id -u)" -eq 0 ]; then
    cache=${ADRESS_WINDOWS_CACHE:-/var/cache/adressregister}
else
    cache=${ADRESS_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/adressregister}
fi
build=${ADRESS_WINDOWS_BUILD:-$repo/build-windows}
# This machine may be shared: a few jobs, more for Qt's one long build.
cores=$(nproc)
jobs=${ADRESS_JOBS:-$((cores < 6 ? cores : 6))}
qt_jobs=${ADRESS_QT_JOBS:-$((cores < 8 ? cores : 8))}
mingw=x86_64-w64-mingw32
mingw_runtime=(/usr/lib/gcc/$mingw/12-posix /usr/$mingw/lib)

stamp() { printf '[windows %s] %s\n' "$(date +%H:%M:%S)" "$*"; }

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    sudo=(sudo)
fi

# --- Debian packages ------------------------------------------------------
# The cross compiler (posix threads, for std::thread), Wine, the host Qt
# whose moc, rcc, uic and lrelease the cross build uses, Qt's Swedish
# catalogue, dpkg-dev for `apt-get source`, and Python for the portable
# folder's zip.
packages=(
    cmake ninja-build pkg-config
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
    wine wine64
    qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
    dpkg-dev python3
)
missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -gt 0 ]; then
    stamp "installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# --- Qt for Windows, once -------------------------------------------------
# What the program uses of Qt and nothing more. Two options answer Debian's
# packaging: its dfsg tarball leaves out the wintab headers the windows
# platform plugin includes (tabletevent), and its cross patch would build
# androiddeployqt. Direct2D stays: without it Qt Gui leaves out the
# DirectWrite font database that the windows platform plugin still uses.
qt_configure=(
    -release -shared -xplatform win32-g++ -qt-host-path /usr
    -nomake examples -nomake tests
    -no-opengl -no-icu -no-dbus -no-zstd
    -qt-zlib -qt-pcre -qt-libpng -qt-libjpeg -qt-freetype -qt-harfbuzz
    -no-feature-sql -no-feature-network -no-feature-xml -no-feature-concurrent
    -no-feature-printsupport -no-feature-vulkan
    -no-feature-tabletevent -no-feature-androiddeployqt
)
# Debian keeps the host Qt's CMake files under the multiarch folder.
host_cmake=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)/cmake
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_key=$( (printf '%s\n' "$qt_version" "${qt_configure[@]}"; cat cmake/mingw-w64.cmake) | sha256sum | cut -c1-12)
qt=$cache/qt-windows-$qt_key

build_qt() {
    local work=$cache/work-$qt_key
    "${sudo[@]}" mkdir -p "$cache"
    [ -w "$cache" ] || "${sudo[@]}" chown "$(id -u):$(id -g)" "$cache"
    rm -rf "$work" "$qt"
    mkdir -p "$work/src" "$work/build"

    # Debian's own source of the Qt the host has.
    if ! apt-get indextargets --format '$(IDENTIFIER)' 2>/dev/null | grep -qx 'Sources'; then
        stamp "adding the bookworm source entry to apt"
        "${sudo[@]}" tee /etc/apt/sources.list.d/adressregister-src.sources >/dev/null <<'SOURCES'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
        "${sudo[@]}" apt-get update -qq
    fi
    stamp "fetching Debian's qt6-base source"
    (cd "$work/src" && apt-get source -qq "qt6-base=$qt_version" >/dev/null)
    local src
    src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n1)

    # A copy: the clone may move while the cache stays. The project names
    # its own toolchain file to Qt's (QT_CHAINLOAD_TOOLCHAIN_FILE).
    cp cmake/mingw-w64.cmake "$work/mingw-w64.cmake"
    stamp "configuring Qt for Windows into $qt"
    (cd "$work/build" && "$src/configure" -prefix "$qt" "${qt_configure[@]}" \
        -- -G Ninja -DCMAKE_TOOLCHAIN_FILE="$work/mingw-w64.cmake" \
        -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" >configure.log 2>&1) ||
        { tail -n 40 "$work/build/configure.log"; exit 1; }
    stamp "building Qt for Windows ($qt_jobs jobs)"
    cmake --build "$work/build" --parallel "$qt_jobs" >"$work/build/build.log" 2>&1 ||
        { grep -m 20 -B 5 -A 20 'error' "$work/build/build.log" || tail -n 60 "$work/build/build.log"; exit 1; }
    cmake --install "$work/build" --prefix "$qt" >/dev/null
    # Qt's Swedish texts (the delete warning, the file dialog, the menus).
    mkdir -p "$qt/translations"
    cp /usr/share/qt6/translations/qt_sv.qm "$qt/translations/"
    printf '%s\n' "$qt_version" "${qt_configure[@]}" >"$qt/configure-line"
    rm -rf "$work"
    stamp "Qt for Windows is in $qt ($(du -sh "$qt" | cut -f1))"
}

if [ -f "$qt/configure-line" ]; then
    stamp "Qt for Windows from the cache: $qt"
else
    build_qt
fi
[ "$mode" = qt ] && exit 0

# --- The program, cross-built ---------------------------------------------
# A Wine prefix of our own for the headless tests, made without a display
# (a prefix's first start decides whether it can show windows).
wineprefix=$build/wine
stamp "configuring the program for Windows in $build"
mkdir -p "$build"
cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$qt/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$repo/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR="$host_cmake" \
    -DQt6LinguistTools_DIR="$host_cmake/Qt6LinguistTools" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$repo/cmake/wine-run.sh;$wineprefix;$qt/bin:${mingw_runtime[0]}:${mingw_runtime[1]}" \
    -DADRESS_BUILD_TESTS=ON -DADRESS_BUILD_BENCH=OFF >"$build/configure.log" 2>&1 ||
    { cat "$build/configure.log"; exit 1; }
stamp "building the program for Windows ($jobs jobs)"
cmake --build "$build" --parallel "$jobs"

# --- The tests, under Wine ------------------------------------------------
if [ "$mode" = all ]; then
    stamp "running the tests under Wine"
    status=0
    ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 || status=$?
    WINEPREFIX=$wineprefix wineserver -k 2>/dev/null || true
    [ "$status" -eq 0 ] || exit "$status"
fi

# --- The portable folder and its zip --------------------------------------
# Everything the two programs load, beside them; Qt finds its plugins and
# its Swedish catalogue through qt.conf; and LÄSMIG.txt. The register is made
# beside the program at its first start, as in a portable Linux install.
dist=$build/dist
folder="$dist/Adress Register"
rm -rf "$dist"
mkdir -p "$folder/plugins/platforms" "$folder/plugins/styles" "$folder/translations"
cp "$build/bin/adressregister.exe" "$build/bin/adress.exe" "$folder/"
cp "$qt/bin/Qt6Core.dll" "$qt/bin/Qt6Gui.dll" "$qt/bin/Qt6Widgets.dll" "$folder/"
for dll in libgcc_s_seh-1.dll libstdc++-6.dll libwinpthread-1.dll; do
    found=""
    for dir in "${mingw_runtime[@]}"; do
        [ -f "$dir/$dll" ] && { found=$dir/$dll; break; }
    done
    [ -n "$found" ] || { echo "missing the runtime library $dll" >&2; exit 1; }
    cp "$found" "$folder/"
done
cp "$qt/plugins/platforms/qwindows.dll" "$folder/plugins/platforms/"
cp "$qt/plugins/styles/"*.dll "$folder/plugins/styles/" 2>/dev/null || true
cp "$qt/translations/qt_sv.qm" "$folder/translations/"
cp "$repo/icons/adressregister.ico" "$folder/"
# What a Windows user reads first, in Notepad too: CR LF line ends and a byte
# order mark before the UTF-8.
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$repo/app/LÄSMIG.txt"; } >"$folder/LÄSMIG.txt"
# Without their symbols the folder is a third of the size.
find "$folder" \( -name '*.exe' -o -name '*.dll' \) -exec "$mingw-strip" --strip-unneeded {} +
printf '[Paths]\r\nPrefix = .\r\nPlugins = plugins\r\nTranslations = translations\r\n' >"$folder/qt.conf"
# Python's zipfile marks names that are not ASCII as UTF-8 (Info-ZIP's zip
# does not), as Windows' own unzipping needs to read LÄSMIG.txt.
python3 - "$dist" <<'ZIP'
import os, sys, zipfile
dist = sys.argv[1]
with zipfile.ZipFile(os.path.join(dist, "Adress Register.zip"), "w", zipfile.ZIP_DEFLATED,
                     compresslevel=9) as archive:
    for folder, subfolders, files in os.walk(os.path.join(dist, "Adress Register")):
        subfolders.sort()
        for name in sorted(files):
            path = os.path.join(folder, name)
            archive.write(path, os.path.relpath(path, dist))
with zipfile.ZipFile(os.path.join(dist, "Adress Register.zip")) as archive:
    if not archive.getinfo("Adress Register/LÄSMIG.txt").flag_bits & 0x800:
        sys.exit("LÄSMIG.txt is not marked as a UTF-8 name in the zip")
ZIP
stamp "portable folder: $folder"
stamp "zip: $dist/Adress Register.zip ($(du -h "$dist/Adress Register.zip" | cut -f1))"
