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
expect 2 'no window yet' --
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
expect 2 'window build' -- --headless --frames 1 --screenshot "$work/shot.png"
# Paced to the wall clock, the ad blocks of the local rotation service arrive within the run.
expect 0 'AdManager AdBlocks rewarded' -- --headless --realtime --seconds 1.5 --prefs "$work/prefs.json"

echo "$passed passed, $failures failed"
[ "$failures" -eq 0 ]
