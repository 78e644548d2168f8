#!/usr/bin/env bash
# Runs the game in a real window on a virtual X display for a few seconds of scripted play (a
# tap on the agreement toggle, then the back key) and checks that it ends cleanly and keeps the
# window's place. Usage: window_test.sh PATH_TO_PANCAKE
set -u
pancake=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
# No sound card on CI machines.
export SDL_AUDIODRIVER=dummy
unset WAYLAND_DISPLAY SDL_VIDEODRIVER

if ! command -v xvfb-run >/dev/null; then
    echo "FAIL: xvfb-run is missing (apt-get install xvfb xauth)"
    exit 1
fi
cat >"$work/play.txt" <<'SCRIPT'
0.5s press 150 540
0.6s release 150 540
2s   key escape
SCRIPT
# Not 360 x 640: the window takes its size from the virtual display.
timeout 120 xvfb-run -a -s "-screen 0 1280x1024x24" "$pancake" --seconds 4 \
    --input "$work/play.txt" --prefs "$work/prefs.json" --log "$work/run.log" \
    --screenshot "$work/window.png" >"$work/out.txt" 2>&1
rc=$?
failures=0
if [ "$rc" -ne 0 ]; then
    echo "FAIL: the window run exited $rc:"
    head -n 20 "$work/out.txt" "$work/run.log" 2>/dev/null
    failures=$((failures + 1))
fi
if ! grep -q '"width"' "$work/config/pancake/window.json" 2>/dev/null; then
    echo "FAIL: the window's place was not kept in the config folder"
    failures=$((failures + 1))
fi
if ! head -c 8 "$work/window.png" 2>/dev/null | grep -q PNG; then
    echo "FAIL: no screenshot of the window"
    failures=$((failures + 1))
fi
[ "$failures" -eq 0 ]
