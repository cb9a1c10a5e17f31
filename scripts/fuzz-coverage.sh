#!/usr/bin/env bash
# Line coverage of the register and the tool's commands by the fuzz targets:
# builds them once more with clang's source-based coverage, runs each over the
# corpus that scripts/fuzz.sh left (its seeds and what it found) without
# fuzzing further, and reports the lines reached.
#   scripts/fuzz-coverage.sh [fuzz-build-dir] [coverage-build-dir]
# Defaults: build-fuzz (where scripts/fuzz.sh ran) and build-fuzz-cov. Needs
# llvm-profdata and llvm-cov of the installed clang (Debian's llvm package).
set -euo pipefail
cd "$(dirname "$0")/.."

fuzzed=${1:-build-fuzz}
build=${2:-build-fuzz-cov}
targets=(fuzz_slot fuzz_load fuzz_write fuzz_register fuzz_formats fuzz_commands)
version=$(clang++ --version | sed -n 's/.*clang version \([0-9]*\).*/\1/p' | head -n1)
profdata=$(command -v "llvm-profdata-$version" || command -v llvm-profdata)
cov=$(command -v "llvm-cov-$version" || command -v llvm-cov)

echo "== fuzz coverage: building in $build"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DADRESS_BUILD_TESTS=OFF -DADRESS_BUILD_FUZZ=ON \
    -DCMAKE_CXX_FLAGS="-fprofile-instr-generate -fcoverage-mapping" \
    -DCMAKE_EXE_LINKER_FLAGS="-fprofile-instr-generate" >/dev/null
cmake --build "$build" --target "${targets[@]}"

profiles="$build/profiles"
rm -rf "$profiles"
mkdir -p "$profiles"
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32}
objects=()
for target in "${targets[@]}"; do
    corpora=()
    for dir in "$fuzzed/fuzz-run/corpus/$target" "$fuzzed/fuzz-run/seeds/$target"; do
        [ -d "$dir" ] && corpora+=("$dir")
    done
    if [ ${#corpora[@]} -eq 0 ]; then
        echo "fuzz coverage: no corpus for $target; run scripts/fuzz.sh first" >&2
        exit 1
    fi
    if ! LLVM_PROFILE_FILE="$profiles/$target-%p.profraw" "$build/fuzz/$target" -runs=0 \
        -max_len=16384 -timeout=10 -artifact_prefix="$profiles/$target-" "${corpora[@]}" \
        >"$profiles/$target.log" 2>&1; then
        tail -n 40 "$profiles/$target.log"
        echo "fuzz coverage: $target failed on its corpus; see $profiles/$target.log" >&2
        exit 1
    fi
    if [ ${#objects[@]} -eq 0 ]; then
        objects+=("$build/fuzz/$target")
    else
        objects+=(-object "$build/fuzz/$target")
    fi
done
"$profdata" merge -sparse "$profiles"/*.profraw -o "$profiles/all.profdata"

report() {
    "$cov" report -instr-profile="$profiles/all.profdata" "${objects[@]}" "$@"
}
echo "== register/"
report $(ls register/*.cpp)
echo "== the tool's commands"
report tool/Cmd*.cpp tool/OutputTarget.cpp tool/CommentPieces.cpp \
    exchange/ImportPlan.cpp tool/Tool.cpp
