#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments go to the game (see ./build/pancake --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh build >/dev/null
if [ $# -eq 0 ]; then set -- --headless --realtime --seconds 10; fi
exec build/pancake "$@"
