#!/usr/bin/env bash
# Installs what is missing, builds the program and its tests, and runs the
# whole suite headless: as built, then under the sanitizers; checks formatting
# and clang-tidy's findings, the installation, and runs the fuzz targets.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
jobs=$(nproc)

# Each stage's time, to keep an eye on CI's limit.
took() {
    echo "-- $1 took ${SECONDS}s"
    SECONDS=0
}

SECONDS=0
echo "== build and test"
# The dev preset (CMakePresets.json) builds the benchmarks too, so that they
# keep building; scripts/bench.sh runs them.
cmake --preset dev >/dev/null
cmake --build build-test
QT_QPA_PLATFORM=offscreen ctest --test-dir build-test --output-on-failure -j "$jobs"
took "build and test"

echo "== lint"
scripts/lint.sh build-test
took "lint"

echo "== sanitizers"
scripts/sanitize.sh build-asan
took "sanitizers"

echo "== install"
scripts/check-install.sh build-test
took "install"

echo "== fuzz"
scripts/fuzz.sh build-fuzz
took "fuzz"
