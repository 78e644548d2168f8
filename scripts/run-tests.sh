#!/usr/bin/env bash
# Runs the suite of a build folder (default build/): a few lines when everything passes, every
# failing test's output when something fails. Extra arguments go to ctest (-R NAME runs some).
set -uo pipefail
dir=${1:-build}
shift || true
log="$dir/Testing/last-run.log"
mkdir -p "$dir/Testing"
if ctest --test-dir "$dir" --output-on-failure -j"${JOBS:-$(nproc)}" "$@" >"$log" 2>&1; then
    grep -E '^[0-9]+% tests passed|^Total Test time' "$log"
else
    # Everything but the lines of passing tests.
    grep -vE '^ *[0-9]+/[0-9]+ Test +#[0-9]+: .* Passed|^ *Start +[0-9]+: ' "$log"
    echo "The whole run's output is in $log"
    exit 1
fi
