#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in a build directory of their own and
# runs each for a bounded time, starting from seed inputs made at run time.
#   scripts/fuzz.sh [build-dir] [seconds-per-target]
# Defaults: build-fuzz, 30 seconds each. Exits non-zero when a target crashes
# (the input that did it is kept in <build-dir>/fuzz-run/artifacts), and 0
# with a message when there is no clang.
set -euo pipefail
cd "$(dirname "$0")/.."

build=${1:-build-fuzz}
seconds=${2:-30}
targets=(fuzz_slot fuzz_load fuzz_write fuzz_register fuzz_formats fuzz_commands)

if ! command -v clang++ >/dev/null 2>&1; then
    echo "fuzz: clang++ not found; the fuzz targets are not built or run."
    exit 0
fi

echo "== fuzz: building in $build"
cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]}" fuzz_seeds

run="$build/fuzz-run"
rm -rf "$run/seeds"
mkdir -p "$run/artifacts"
"$build/fuzz/fuzz_seeds" "$run/seeds/fuzz_slot" "$run/seeds/fuzz_load" "$run/seeds/fuzz_write" \
    "$run/seeds/fuzz_formats" "$run/seeds/fuzz_commands" "$run/seeds/fuzz_register"

# A smaller quarantine than AddressSanitizer's 256 MB keeps a target's memory
# within a small RSS limit, which then catches runaway allocation.
#
# Two frames per allocation and free stack: the targets run through Qt, whose
# Debian build keeps no frame pointers. ASan records a stack at each malloc
# and free with its fast frame-pointer unwinder; where Qt's code holds its own
# data in the frame register, the unwinder reads a heap address as the next
# return address, and with the quarantine's churn of addresses nearly every
# such free is a new stack in ASan's stack depot, which is never freed (for
# fuzz_commands about 50 KB an input, past 256 MB within 30 s). The first two
# frames, malloc or free itself and its caller, are always true ones. A
# crash's own stack is still unwound in full; for whole allocation and free
# stacks, run the kept input once more with ASAN_OPTIONS=fast_unwind_on_malloc=0
# (some 15 times slower).
export ASAN_OPTIONS=${ASAN_OPTIONS:-quarantine_size_mb=32:malloc_context_size=2}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

for target in "${targets[@]}"; do
    # The first directory collects what the fuzzer finds and is kept between
    # runs; the seeds are only read.
    mkdir -p "$run/corpus/$target"
    echo "== fuzz: $target for ${seconds}s"
    status=0
    # -malloc_limit_mb: no input is larger than max_len, so any allocation of
    # tens of megabytes is the code trusting a length it read.
    "$build/fuzz/$target" -max_total_time="$seconds" -max_len=16384 -timeout=10 \
        -rss_limit_mb=256 -malloc_limit_mb=64 -print_final_stats=1 \
        -artifact_prefix="$run/artifacts/$target-" \
        "$run/corpus/$target" "$run/seeds/$target" >"$run/$target.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        tail -n 40 "$run/$target.log"
        echo "fuzz: $target failed (exit $status); see $run/$target.log and $run/artifacts/" >&2
        exit 1
    fi
    grep -E '^(Done|stat::number_of_executed_units|stat::peak_rss_mb)' "$run/$target.log" || true
done
echo "== fuzz: no failures"
