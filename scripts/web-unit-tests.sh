#!/usr/bin/env bash
# Builds the engine and game unit-test programs as the browser page's build makes them
# (WebAssembly, Debian's emscripten, the libraries of scripts/web-deps.sh) and runs them under
# node. A passing run prints one line: the counts and the time; otherwise the whole output of
# every failing test. The logs are in the build folder.
#   scripts/web-unit-tests.sh [BUILD-FOLDER]   (default build-web/tests)
# PANCAKE_WEB_DEPS names the folder of the page's libraries, as for scripts/web.sh (default
# build-web/deps).
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS
out=$(realpath -m "${1:-build-web/tests}")
deps=$(realpath -m "${PANCAKE_WEB_DEPS:-build-web/deps}")
mkdir -p "$out"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
scripts/install-packages.sh emscripten nodejs cmake googletest libcpp-httplib-dev
jobs=${JOBS:-$(nproc)}

log=$out/build.log
if ! { JOBS=$jobs scripts/web-deps.sh "$deps" &&
    emcmake cmake -S . -B "$out" -DCMAKE_BUILD_TYPE=Release -DPANCAKE_WEB_TESTS=ON \
        -DPANCAKE_WEB_PREFIX="$deps/prefix" &&
    cmake --build "$out" -j"$jobs" --target engine_tests game_tests; } >"$log" 2>&1; then
    grep -E -A5 'error|Error|FAILED' "$log" | head -n 60 >&2 || tail -n 30 "$log" >&2
    echo "web-unit-tests: the build failed; the whole log is in $log" >&2
    exit 1
fi

# The counts from each program's closing lines ("[  PASSED  ] N tests.", "[  SKIPPED ] N tests,
# listed below:", "[  FAILED  ] N tests, listed below:"); a program that ended without them
# counts as one failure. Only the failing tests' output is shown.
passed=0 skipped=0 failed=0
count() { sed -n "s/^\[  $1 *\] \([0-9]*\) tests\?[.,].*/\1/p" "$2" | head -n1; }
failures() {
    awk '/^\[ RUN      \]/ { block = ""; open = 1 }
        open { block = block $0 "\n" }
        /^\[       OK \]|^\[  SKIPPED \]/ { open = 0 }
        /^\[  FAILED  \]/ { if (open) printf "%s", block; open = 0 }
        END { if (open) printf "%s", block }' "$1"
}
for program in engine_tests game_tests; do
    run=$out/$program.log
    status=0
    (cd "$out" && node --no-experimental-fetch "tests/$program.js" --gtest_color=no) >"$run" 2>&1 || status=$?
    p=$(count PASSED "$run") s=$(count SKIPPED "$run") f=$(count FAILED "$run")
    passed=$((passed + ${p:-0})) skipped=$((skipped + ${s:-0})) failed=$((failed + ${f:-0}))
    if [ "$status" -ne 0 ] || [ -z "$p" ]; then
        failures "$run" >&2
        [ -n "$p" ] || tail -n 20 "$run" | cut -c1-300 >&2
        echo "web-unit-tests: $program failed (exit $status); its whole log is $run" >&2
        [ -n "$f" ] || failed=$((failed + 1))
    fi
done
took=$((SECONDS - start))
echo "web-unit-tests: $passed passed, $skipped skipped, $failed failed under node" \
    "in $((took / 60)) min $((took % 60)) s"
[ "$failed" -eq 0 ]
