#!/usr/bin/env bash
# Runs each fuzz target for a while, starting from its seeds in corpus/<target>/.
# Usage: fuzz/run.sh [SECONDS] [BUILD_DIR] [TARGET...]
#   SECONDS    per target (default 60)
#   BUILD_DIR  a build configured with -DPANCAKE_FUZZ=ON (default build-fuzz; see fuzz/ci.sh)
#   TARGET     names such as preferences_fuzz (default: every target)
# New inputs found go to BUILD_DIR/fuzz/found/<target>/, crashes to BUILD_DIR/fuzz/crashes/;
# the seeds are only read. Exits non-zero when any target fails.
set -uo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${2:-build-fuzz}
shift 2 2>/dev/null || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    for source in fuzz/*_fuzz.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

failed=0
for target in "${targets[@]}"; do
    binary="$build/fuzz/$target"
    if [ ! -x "$binary" ]; then
        echo "$target: not built in $build (run fuzz/ci.sh, or build the 'fuzz' target)"
        failed=$((failed + 1))
        continue
    fi
    found="$build/fuzz/found/$target"
    crashes="$build/fuzz/crashes/$target-"
    mkdir -p "$found" "$(dirname "$crashes")"
    if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=0 \
        -artifact_prefix="$crashes" "$found" "fuzz/corpus/$target" >"$build/fuzz/$target.log" 2>&1; then
        echo "$target: $(grep -Eo 'Done [0-9]+ runs' "$build/fuzz/$target.log" | tail -n 1 || true)"
    else
        echo "$target: FAILED (see $build/fuzz/$target.log)"
        grep -E 'ERROR|check failed|SUMMARY' "$build/fuzz/$target.log" | head -n 5
        failed=$((failed + 1))
    fi
done
echo "$((${#targets[@]} - failed)) passed, $failed failed"
[ "$failed" -eq 0 ]
