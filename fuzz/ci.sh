#!/usr/bin/env bash
# CI step: builds the fuzz targets with clang (ASan + UBSan) and runs each for a few seconds,
# so they keep building and their seeds keep passing.
# Usage: fuzz/ci.sh [SECONDS] (default 5)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/install-packages.sh clang libclang-rt-14-dev libfuzzer-14-dev
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANCAKE_FUZZ=ON \
    -DPANCAKE_TESTS=OFF -DPANCAKE_BENCH=OFF >/dev/null
cmake --build build-fuzz -j"${JOBS:-$(nproc)}" --target fuzz
fuzz/run.sh "${1:-5}" build-fuzz
