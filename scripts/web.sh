#!/usr/bin/env bash
# The game as a browser page. Sets up what it needs (Debian's emscripten, node and npm), builds
# the page's libraries once (scripts/web-deps.sh) and the page into build-web/game, then serves
# it on 127.0.0.1 and prints the address:
#   scripts/web.sh [PORT]     (default 8080)
#   scripts/web.sh --test     the browser tests in headless Chromium, against the desktop game
# PANCAKE_WEB_DEPS names another folder for the libraries (CI keeps them between runs).
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web
deps=$(realpath -m "${PANCAKE_WEB_DEPS:-$out/deps}")
mkdir -p "$out"
test=0
port=8080
case "${1:-}" in
--test) test=1 ;;
"") ;;
*) port=$1 ;;
esac
export NODE_PATH=/usr/share/nodejs

packages=(emscripten build-essential cmake pkg-config dpkg-dev nlohmann-json3-dev
    libfast-float-dev)
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
[ $test -eq 1 ] && packages+=(chromium)
scripts/install-packages.sh "${packages[@]}"

JOBS=${JOBS:-$(nproc)} scripts/web-deps.sh "$deps"
echo "web: building the page" >&2
emcmake cmake -S . -B "$out/game" -DCMAKE_BUILD_TYPE=Release \
    -DPANCAKE_WEB_PREFIX="$deps/prefix" >"$out/configure.log" 2>&1 ||
    { tail -n 30 "$out/configure.log" >&2; exit 1; }
cmake --build "$out/game" -j"${JOBS:-$(nproc)}" 2>&1 | grep -v '^\[' || true
[ -f "$out/game/pancake.wasm" ] || { echo "web: the page did not build" >&2; exit 1; }

if [ $test -eq 0 ]; then
    exec node tests/web/serve.mjs "$out/game" "$port"
fi

# The tests compare the page with the desktop game and drive Debian's Chromium with
# puppeteer-core, kept in the build folder.
scripts/setup.sh
echo "web: building the desktop game" >&2
scripts/build.sh build --target pancake >"$out/desktop-build.log" 2>&1 ||
    { tail -n 30 "$out/desktop-build.log" >&2; exit 1; }
if [ ! -d "$out/node/node_modules/puppeteer-core" ]; then
    echo "web: installing puppeteer-core" >&2
    mkdir -p "$out/node"
    [ -f "$out/node/package.json" ] || echo '{"private": true}' >"$out/node/package.json"
    npm install --prefix "$out/node" --no-audit --no-fund --loglevel=error puppeteer-core@26 >&2
fi
exec node --no-experimental-fetch tests/web/page_test.mjs "$out/game" build/pancake "$out/node"
