#!/usr/bin/env bash
# Builds the program and its tests with AddressSanitizer (leaks included) and
# UndefinedBehaviorSanitizer, and runs the whole suite there. Any report ends
# the test it occurs in with a failure, so this exits non-zero on any report.
#
# usage: scripts/sanitize.sh [build directory, default build-asan]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build-asan}

# The compiler and its flags are the asan preset's (CMakePresets.json).
cmake --preset asan -B "$build" >/dev/null
cmake --build "$build"

# No leak is suppressed: a leak anywhere, in the program or in a system
# library it drives, fails the test it shows in.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Tests labelled install build and install a Release program of their own
# (scripts/run.sh), which the sanitizers have nothing to add to.
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j "$(nproc)" -LE install
