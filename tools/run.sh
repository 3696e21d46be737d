#!/usr/bin/env bash
# Sets up what is missing, builds the program and starts it in its window. Arguments are
# passed on to the program (for example --scale 3 or --headless ...).
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTAMBRI_TESTS=OFF -DTAMBRI_BENCH=OFF >/dev/null
cmake --build build --target tambri -j "$(nproc)"
exec build/tambri "$@"
