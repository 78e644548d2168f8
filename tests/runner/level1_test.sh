#!/usr/bin/env bash
# Plays level 1 headless through the runner with level1.txt, from the agreement to the order
# of level 2, and checks what a player's device would keep: the screens in the log, the level's
# events and the saved profile.
# Usage: level1_test.sh PATH_TO_PANCAKE
set -u
pancake=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! (cd "$work" && timeout 120 "$pancake" --headless --seconds 28 --input "$here/level1.txt" \
    --prefs "$work/prefs.json" --events "$work/events.jsonl" --log "$work/run.log" >"$work/out" 2>&1); then
    fail "the run did not end well:"
    head -n 5 "$work/out"
fi

screens=$(sed -n 's/^\[info\] Screen \(.*\) opened$/\1/p' "$work/run.log" | tr '\n' ' ')
[ "$screens" = "License Order Game Bake Serve Result Progress Order " ] ||
    fail "screens in the log: $screens"
grep -q '^\[info\] Bake finished Excelent$' "$work/run.log" || fail "the bake was not excellent"

# The metrics events of one play of level 1, then the load and start of level 2.
events=$(grep '"sdk":"metrics"' "$work/events.jsonl" |
    sed -n 's/.*"params":{"\([a-z_0-9]*\)":\([0-9]*\)}.*/\1=\2/p' | tr '\n' ' ')
wanted="progress_load_level_1=1 level_start=1 pour_start=1 bake_start=1 pour_finish=1"
wanted="$wanted bake_finish=1 topping_start=1 topping_finish=1 level_finish=1"
wanted="$wanted progress_level_passed_1=1 progress_load_level_2=2 level_start=2 "
[ "$events" = "$wanted" ] || fail "events: $events"

# A good order with every phase right pays the full 30 coins.
grep -q '"current_level": 2' "$work/prefs.json" || fail "the profile is not at level 2"
grep -q '"coins": 30' "$work/prefs.json" || fail "the profile does not hold the 30 coins"

# The same game on assets whose level config lacks the bake time does not start: the message
# names the file and the field, and the exit code is 2.
cp -r "$here/../../assets" "$work/assets"
printf '{"servePancakesCount": 3, "rewardCoins": 30, "decreaseCoins": 10}' >"$work/assets/config/GameConfig.json"
printf '{"assetsPath": "%s"}' "$work/assets" >"$work/settings.json"
out=$(cd "$work" && timeout 60 "$pancake" --headless --frames 5 --settings "$work/settings.json" \
    --prefs "$work/broken.json" 2>&1)
rc=$?
[ "$rc" -eq 2 ] && grep -q 'GameConfig.json' <<<"$out" && grep -q 'bakeDuration' <<<"$out" ||
    fail "a config without bakeDuration gave exit $rc: $out"

[ "$failures" -eq 0 ]
