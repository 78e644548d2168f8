#!/usr/bin/env bash
# Configures and builds into the folder given (default build/); extra arguments go to cmake,
# but "--target NAME" builds that target only (the game alone, say) instead of everything.
# On a terminal the progress stays on one line; warnings and errors are printed in full.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
shift || true
configure=()
targets=()
while [ $# -gt 0 ]; do
    if [ "$1" = --target ] && [ $# -ge 2 ]; then
        targets+=(--target "$2")
        shift 2
    else
        configure+=("$1")
        shift
    fi
done
cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo ${configure[@]+"${configure[@]}"} >/dev/null
if [ -t 1 ]; then
    cmake --build "$dir" -j"${JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"} 2>&1 | awk '
        /^\[ *[0-9]+%\]/ { printf "\r\033[Kbuild: %s", substr($0, 1, 90); fflush(); next }
        { printf "\r\033[K%s\n", $0; fflush() }
        END { printf "\r\033[K" }'
else
    cmake --build "$dir" -j"${JOBS:-$(nproc)}" ${targets[@]+"${targets[@]}"}
fi
