#!/usr/bin/env bash
# Runs the pancake executable the way a user would and checks exit codes and messages.
# Usage: runner_test.sh PATH_TO_PANCAKE
set -u
pancake=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The game keeps its device id in the user's data folder: keep the test's out of the real one.
export XDG_DATA_HOME="$work/data"
failures=0
passed=0

# expect CODE PATTERN -- ARGS...: the run exits with CODE and its combined output matches
# the extended regular expression PATTERN (empty matches anything).
expect() {
    local code=$1 pattern=$2
    shift 3
    local out rc
    out=$(cd "$work" && timeout 60 "$pancake" "$@" 2>&1)
    rc=$?
    if [ "$rc" -ne "$code" ] || { [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$out"; }; then
        echo "FAIL: pancake $* -> exit $rc (wanted $code), output:"
        echo "$out" | head -n 5
        failures=$((failures + 1))
    else
        passed=$((passed + 1))
    fi
}

printf '1 press 10 10\n2 jump 1 2\n' >"$work/bad.txt"
printf '0.1s key back\n' >"$work/back.txt"
printf '{"canExit": false}' >"$work/stay.json"
printf '[1, 2]' >"$work/array.json"
mkdir "$work/dir"

expect 0 'Usage: pancake' -- --help
expect 0 '^pancake [0-9]+\.[0-9]+' -- --version
# Without a display the window cannot open; the message points to --headless.
display_vars=$(export -p | grep -E ' (DISPLAY|WAYLAND_DISPLAY|SDL_VIDEODRIVER)=' || true)
unset DISPLAY WAYLAND_DISPLAY SDL_VIDEODRIVER
expect 2 'no display.*--headless' --
eval "$display_vars"
expect 2 "unknown option '--bogus'" -- --headless --bogus
expect 2 'needs a value|missing' -- --headless --frames
expect 2 '' -- --headless --frames 3 --seconds 1
expect 0 '' -- --headless --frames 5 --prefs "$work/prefs.json"
expect 2 'bad.txt:2: ' -- --headless --input "$work/bad.txt" --prefs "$work/prefs.json"
expect 2 'missing.txt' -- --headless --input "$work/missing.txt"
expect 2 'array.json' -- --headless --settings "$work/array.json"
expect 2 'log file' -- --headless --frames 1 --log "$work/dir"
expect 2 'preferences path .* is not a file' -- --headless --frames 1 --prefs "$work/dir"
# A moved binary finds installed data beside itself, and says so once when there is none.
mkdir -p "$work/moved/bin" "$work/moved/share" "$work/alone"
cp "$pancake" "$work/moved/bin/pancake"
cp "$pancake" "$work/alone/pancake"
ln -s "$(cd "$(dirname "$0")/../../assets" && pwd)" "$work/moved/share/pancake"
pancake="$work/alone/pancake" expect 2 'no assets folder found' -- --headless --frames 1
pancake="$work/moved/bin/pancake" expect 0 '' -- --headless --frames 5 --prefs "$work/prefs.json"
# The back key on the only screen quits at once when allowed; a run that did not quit would
# take far longer than the time limit.
expect 0 '' -- --headless --frames 2000000000 --input "$work/back.txt" --prefs "$work/prefs.json"
expect 0 '' -- --headless --seconds 1 --input "$work/back.txt" --settings "$work/stay.json" \
    --prefs "$work/prefs.json" --log "$work/run.log"
[ -f "$work/run.log" ] || { echo "FAIL: no log file written"; failures=$((failures + 1)); }

# A recorded session replays as itself: the replay's recording is the same file.
printf '0.5s press 100 200\n0.6s release 100 200\n1s key back\n' >"$work/session.txt"
expect 0 '' -- --headless --seconds 2 --input "$work/session.txt" --record "$work/rec1.txt" \
    --settings "$work/stay.json" --prefs "$work/prefs.json"
expect 0 '' -- --headless --seconds 2 --input "$work/rec1.txt" --record "$work/rec2.txt" \
    --settings "$work/stay.json" --prefs "$work/prefs.json"
if cmp -s "$work/rec1.txt" "$work/rec2.txt" && grep -q '^60 key down escape$' "$work/rec1.txt"; then
    passed=$((passed + 1))
else
    echo "FAIL: a replayed recording differs from the recording"
    failures=$((failures + 1))
fi
expect 2 'cannot write the recording' -- --headless --frames 1 --record "$work/dir/x/rec.txt"

# A first run reports the first visit to the attribution back-end through the events file.
expect 0 '' -- --headless --frames 3 --prefs "$work/fresh.json" --events "$work/events.jsonl"
if grep -q '"sdk":"attribution"' "$work/events.jsonl" && grep -q '"event":"fs_visit"' "$work/events.jsonl"; then
    passed=$((passed + 1))
else
    echo "FAIL: no first-visit event in the events file"
    failures=$((failures + 1))
fi
expect 2 'events file' -- --headless --frames 1 --events "$work/dir"
# Headless screenshots render offscreen: the asked frame, or the last one.
expect 0 '' -- --headless --frames 3 --screenshot "$work/shot.png" --prefs "$work/prefs.json"
expect 0 '' -- --headless --screenshot "$work/frame.png" --screenshot-frame 2 --prefs "$work/prefs.json"
for shot in shot frame; do
    if head -c 8 "$work/$shot.png" 2>/dev/null | grep -q 'PNG'; then
        passed=$((passed + 1))
    else
        echo "FAIL: no $shot.png written"
        failures=$((failures + 1))
    fi
done
expect 2 'past the run' -- --headless --frames 2 --screenshot "$work/late.png" --screenshot-frame 5
expect 2 'needs --screenshot' -- --headless --frames 2 --screenshot-frame 1
# Paced to the wall clock, the ad blocks of the local rotation service arrive within the run
# (with time to spare on a loaded machine).
expect 0 'AdManager AdBlocks rewarded' -- --headless --realtime --seconds 4 --prefs "$work/prefs.json"

# Files that are not what they seem are refused at once, not waited on or read for ever.
mkfifo "$work/fifo"
printf '{"deviceIdPath": "%s"}' "$work/fifo" >"$work/fifo-id.json"
ln -s loop.json "$work/loop.json"
expect 2 'FIFO, not a regular file' -- --headless --frames 1 --input "$work/fifo" --prefs "$work/prefs.json"
expect 2 'FIFO, not a regular file' -- --headless --frames 1 --settings "$work/fifo" --prefs "$work/prefs.json"
expect 2 'character device, not a regular file' -- --headless --frames 1 --settings /dev/zero
expect 0 'Cannot read the device id file' -- --headless --frames 3 --settings "$work/fifo-id.json" \
    --prefs "$work/prefs.json"
# Outputs too: a FIFO with no reader would otherwise wait for one for ever.
expect 2 "cannot write the log file $work/fifo: it is a FIFO" -- --headless --frames 1 --log "$work/fifo" \
    --prefs "$work/prefs.json"
expect 2 "cannot write the recording $work/fifo: it is a FIFO" -- --headless --frames 1 \
    --record "$work/fifo" --prefs "$work/prefs.json"
expect 2 "cannot write the events file /dev/zero: it is a character device" -- --headless \
    --frames 1 --events /dev/zero --prefs "$work/prefs.json"
expect 0 '' -- --headless --frames 1 --log /dev/null --events /dev/null --record /dev/null \
    --prefs "$work/prefs.json"
expect 2 'symbolic link that loops' -- --headless --frames 1 --prefs "$work/loop.json"
# A second game on a profile that is in use stops; flock(1) stands in for the first one.
out=$(cd "$work" && flock "$work/prefs.json.lock" timeout 60 "$pancake" --headless --frames 1 \
    --prefs "$work/prefs.json" 2>&1)
rc=$?
if [ "$rc" -eq 2 ] && grep -q "profile $work/prefs.json is in use by" <<<"$out"; then
    passed=$((passed + 1))
else
    echo "FAIL: a second game on a profile in use -> exit $rc, output:"
    echo "$out" | head -n 5
    failures=$((failures + 1))
fi

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
