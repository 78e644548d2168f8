#!/usr/bin/env bash
# Sets up, builds and starts the game; arguments go to the game (see ./build/pancake --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
echo "play.sh: building the game (the first build takes a few minutes)" >&2
# The game alone: the tests and benchmarks are built by scripts/test.sh.
scripts/build.sh build --target pancake
# A window when there is a display to show it on; headless otherwise.
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ] || [ -n "${SDL_VIDEODRIVER:-}" ]; then
    echo "play.sh: opening the game window" >&2
elif [ $# -eq 0 ]; then
    echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless for 10 s" >&2
    set -- --headless --realtime --seconds 10
elif [[ " $* " != *" --headless "* ]]; then
    echo "play.sh: no display (DISPLAY and WAYLAND_DISPLAY are unset): running headless" >&2
    set -- --headless "$@"
fi
exec build/pancake "$@"
