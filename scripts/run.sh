#!/usr/bin/env bash
# Installs what is missing, builds the program and starts it. The register
# (Adress.dat and Adress.cmt) lives beside the executable, in build/bin/.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DADRESS_BUILD_TESTS=OFF >/dev/null
cmake --build build --target adressregister
exec build/bin/adressregister
