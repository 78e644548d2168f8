#!/usr/bin/env bash
# Draws the golden screens (tests/golden/pictures) anew with the game of a build folder
# (default build/), after a change that alters a screen on purpose. Look at the difference
# (git diff shows the pictures' sizes; the old ones stay in git) before committing them.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build}
cmake --build "$dir" --target backend_tests pancake -j"${JOBS:-$(nproc)}" >/dev/null
PANCAKE_UPDATE_GOLDENS=1 ctest --test-dir "$dir" -R 'GoldenScreensTest' -j"${JOBS:-$(nproc)}" \
    --output-on-failure | grep -E 'tests passed|Failed|Error' || true
echo "update-goldens: $(ls tests/golden/pictures/*.png | wc -l) pictures," \
    "$(du -sh tests/golden/pictures | cut -f1) in tests/golden/pictures"
