#!/usr/bin/env bash
# Plays short autoplay runs of the pancake executable and checks their lines, files and exit
# codes, and that a recorded autoplay replays as the same session.
# Usage: autoplay_test.sh PATH_TO_PANCAKE
set -u
pancake=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"
failures=0

fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# run CODE PATTERN ARGS...: the run exits with CODE and its combined output matches PATTERN.
run() {
    local code=$1 pattern=$2
    shift 2
    out=$(cd "$work" && timeout 120 "$pancake" "$@" 2>&1)
    local rc=$?
    if [ "$rc" -ne "$code" ] || { [ -n "$pattern" ] && ! grep -qE -- "$pattern" <<<"$out"; }; then
        fail "pancake $* -> exit $rc (wanted $code), output:"
        echo "$out" | head -n 5
    fi
}

# Three levels on a fresh profile: a line each, the same numbers in the summary.
run 0 '' --headless --autoplay 3 --fresh --seed 7 --summary "$work/summary.json" \
    --chart "$work/chart.png" --record "$work/rec.txt" --log "$work/play.log" \
    --events "$work/play.events"
line='^level ([0-9]+)  fill [0-9]+%  bake (excellent|good|burnt)  toppings [0-4]  (glad|sad)  coins [0-9]+ -> [0-9]+'
levels=$(grep -E "$line" <<<"$out" | cut -d' ' -f2 | tr '\n' ' ')
[ "$levels" = "1 2 3 " ] || fail "level lines were for levels '$levels', not 1 2 3: $out"
grep -q '^levels played 3' <<<"$out" || fail "no closing line: $out"
line_coins=$(grep -E "$line" <<<"$out" | sed -E 's/.*coins ([0-9]+) -> ([0-9]+).*/\2/' | tr '\n' ' ')
json_coins=$(grep -oE '"coinsAfter": [0-9]+' "$work/summary.json" | grep -oE '[0-9]+' | tr '\n' ' ')
[ "$line_coins" = "$json_coins" ] || fail "coins after each level: lines '$line_coins', summary '$json_coins'"
grep -q '"levels"' "$work/summary.json" && grep -q '"frames": [0-9]' "$work/summary.json" ||
    fail "the summary lacks its levels or frames: $(head -c 300 "$work/summary.json")"
head -c 8 "$work/chart.png" | grep -q PNG || fail "no chart written"

# The recording, played back on a fresh profile with the same seed for as many frames, is the
# same session: the same log (but for the local service's port) and the same events.
frames=$(grep -oE '"frames": [0-9]+' "$work/summary.json" | grep -oE '[0-9]+')
run 0 '' --headless --input "$work/rec.txt" --seed 7 --prefs "$work/replay.prefs" \
    --frames "${frames:-1}" --log "$work/replay.log" --events "$work/replay.events"
port='Development rotation service at'
if ! diff <(grep -v "$port" "$work/play.log") <(grep -v "$port" "$work/replay.log") >/dev/null; then
    fail "the replay's log differs from the autoplay's"
    diff <(grep -v "$port" "$work/play.log") <(grep -v "$port" "$work/replay.log") | head -n 5
fi
cmp -s "$work/play.events" "$work/replay.events" || fail "the replay's events differ"
grep -q 'level_start' "$work/play.events" || fail "the autoplay sent no level events"

# The strategy changes the play: without ad fills there is no tripled award and no video
# unlock, so the first decoration is passed over.
printf '{"adNetworkFillRate": 0}' >"$work/noads.json"
run 0 '^level 1 .*coins 0 -> 30$' --headless --autoplay 3 --fresh --strategy "$work/noads.json"
grep -q 'unlocks decoration' <<<"$out" && fail "a decoration was unlocked without videos: $out"
run 0 '^level 1 .*coins 0 -> 90$' --headless --autoplay 1 --fresh

# A bot that cannot leave a screen stops, naming it and the level; keeping the bake slider
# cold never bakes. With a renderer it pictures the screen.
printf '{"bakeZone": "cold"}' >"$work/cold.json"
run 3 'stuck on the Bake screen at level 1' --headless --autoplay 2 --fresh \
    --strategy "$work/cold.json" --screenshot "$work/stuck.png"
head -c 8 "$work/stuck.png" 2>/dev/null | grep -q PNG || fail "no screenshot of the stuck screen"

# Bad strategy files and option mixes are refused before anything plays.
while IFS='|' read -r text pattern; do
    printf '%s' "$text" >"$work/bad.json"
    run 2 "$pattern" --headless --autoplay 1 --fresh --strategy "$work/bad.json"
done <<'CASES'
{"pourCoverage": 0.5}|pourCoverage: expected a number above 0.7
{"bakeZone": "warm"}|bakeZone: expected "cold"
{"toppings": 9}|toppings: expected a whole number from 0 to 4
{"x3Video": "yes"}|x3Video: expected true or false
{"adNetworkFillRate": 2}|adNetworkFillRate: expected a number from 0 to 1
{"x3video": true}|unknown key "x3video"
{"toppings": 2|not valid JSON
[1, 2]|must be a JSON object
CASES
run 2 'cannot read the strategy file' --headless --autoplay 1 --strategy "$work/none.json"
run 2 'needs --headless' --autoplay 1
run 2 'needs --autoplay' --headless --frames 1 --strategy "$work/cold.json"
run 2 'number of levels' --headless --autoplay 0
run 2 '--fresh and --prefs' --headless --autoplay 1 --fresh --prefs "$work/p.prefs"
mkdir "$work/dir"
run 2 'cannot write the summary' --headless --autoplay 1 --fresh --summary "$work/dir"

[ "$failures" -eq 0 ] || exit 1
