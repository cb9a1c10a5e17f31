#!/usr/bin/env bash
# Checks the program's code: formatting by .clang-format, and clang-tidy's
# checks (.clang-tidy) on register/, window/, app/ and tool/. Needs a configured
# build directory for the compile commands (default build-test).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-test}

if ! command -v clang-format >/dev/null || ! command -v clang-tidy >/dev/null; then
    echo "lint: clang-format or clang-tidy missing, skipped"
    exit 0
fi

git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror

# Qt's generated sources are compiled in, but the checks are for our own code.
git ls-files 'register/*.cpp' 'window/*.cpp' 'app/*.cpp' 'tool/*.cpp' |
    xargs -P "$(nproc)" -n 1 clang-tidy -p "$build" --quiet --warnings-as-errors='*' 2>/dev/null
echo "lint: no findings"
