#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs the
# whole suite headless. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

echo "== build and test"
cmake -S . -B build-test -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DADRESS_BUILD_TESTS=ON >/dev/null
cmake --build build-test
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"

echo "== fuzz"
scripts/fuzz.sh build-fuzz
