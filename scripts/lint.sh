#!/usr/bin/env bash
# Checks the program's code: formatting by .clang-format, and clang-tidy's
# checks (.clang-tidy) on register/, exchange/, window/, app/, tool/ and
# manual/. Needs a configured
# build directory for the compile commands (default build-test). In CI
# (CI=true) a missing tool is a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

# On a developer's machine a missing tool only skips the checks; in CI
# (CI=true) it fails them, since a skipped lint would pass unseen.
if ! command -v clang-format >/dev/null || ! command -v clang-tidy >/dev/null; then
    if [ "${CI:-}" = true ]; then
        echo "lint: clang-format or clang-tidy missing; CI needs both" >&2
        exit 1
    fi
    echo "lint: clang-format or clang-tidy missing, skipped"
    exit 0
fi

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# Qt's generated sources are compiled in, but the checks are for our own code.
git ls-files 'register/*.cpp' 'window/*.cpp' 'app/*.cpp' 'exchange/*.cpp' 'tool/*.cpp' 'manual/*.cpp' |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>/dev/null
echo "lint: no findings"
