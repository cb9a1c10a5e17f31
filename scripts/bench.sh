#!/usr/bin/env bash
# Installs what is missing, builds the program's benchmarks in Release and runs
# them headless, then prints the ratios the speed and memory targets are
# stated in. Takes a minute or so. Arguments go to the benchmark program, e.g.
#   scripts/bench.sh --benchmark_filter=Search
# The registers the benchmarks write live under the build directory, so that
# syncs to disk reach a real disk even where /tmp is in memory.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
build=${ADRESS_BENCH_BUILD:-build-bench}
case $build in /*) ;; *) build="$PWD/$build" ;; esac

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DADRESS_BUILD_BENCH=ON \
    -DADRESS_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target adress_bench adress_peakmem

scratch="$build/bench-registers"
mkdir -p "$scratch"
runtime="$build/bench-runtime"
mkdir -p -m 700 "$runtime"
echo "Registers in $scratch ($(stat -f -c %T "$scratch") file system)"
export TMPDIR="$scratch" XDG_RUNTIME_DIR="$runtime" QT_QPA_PLATFORM=offscreen
export QT_LOGGING_RULES='qt.qpa.*=false'
"$build/bench/adress_bench" "$@"
