#!/usr/bin/env bash
# Builds the whole tree, tests included, with clang (the phone toolchain's compiler family) in
# Release and runs the suite. Any compiler warning fails the build, so the tree stays clean
# with clang as well as g++.
# Usage: scripts/test-clang.sh [BUILD_DIR] (default build-clang)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-clang}
scripts/setup.sh
scripts/install-packages.sh clang
CC=clang CXX=clang++ cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=Release -DPANCAKE_BENCH=OFF \
    -DCMAKE_CXX_FLAGS=-Werror >/dev/null
cmake --build "$dir" -j"${JOBS:-$(nproc)}"
scripts/run-tests.sh "$dir"
