#!/usr/bin/env bash
# A long autoplay (200 levels unless told) that must finish clean, with the heap in use at its
# last level within 10 % of level 20: what a player's long session would leak shows here.
# Usage: autoplay_soak.sh PATH_TO_PANCAKE [LEVELS]
set -u
pancake=$1
levels=${2:-200}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME="$work/data"

if ! "$pancake" --headless --autoplay "$levels" --fresh --summary "$work/soak.json" >"$work/out.txt" 2>&1; then
    echo "FAIL: the autoplay of $levels levels did not finish clean:"
    tail -n 20 "$work/out.txt"
    exit 1
fi
heap() { grep -oE '"heapBytes": [0-9]+' "$work/soak.json" | sed -n "${1}p" | grep -oE '[0-9]+'; }
early=$(heap 20)
late=$(heap "$levels")
if [ -z "$early" ] || [ -z "$late" ]; then
    echo "FAIL: the summary lacks the heap at level 20 or $levels"
    exit 1
fi
# Integer percent: late may be at most 110 % of early.
if [ $((late * 100)) -gt $((early * 110)) ]; then
    echo "FAIL: the heap grew from $early bytes at level 20 to $late at level $levels"
    exit 1
fi
