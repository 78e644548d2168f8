#!/usr/bin/env bash
# Builds the libraries the browser page links (zlib and libpng, SDL2 with its image, ttf and
# mixer libraries, freetype, Bullet, Box2D, fmt, Highway) for WebAssembly from Debian's own
# sources, into one prefix.
# Emscripten's ports download at build time and its system cache is read-only here, so we
# build them ourselves. Each library is built once; a stamp beside the prefix remembers it.
#   scripts/web-deps.sh [OUT]   (default build-web/deps; the prefix is OUT/prefix)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
out=$(realpath -m "${1:-build-web/deps}")
prefix=$out/prefix
src=$out/src
mkdir -p "$prefix" "$src" "$out/apt/lists/partial" "$out/stamps"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

# A private apt set-up with source lines for the mirror the machine already uses; no system
# file is touched.
mirror=$(apt-get indextargets --format '$(REPO_URI)' 2>/dev/null | grep -m1 -o 'http[^ ]*debian/' ||
    echo http://deb.debian.org/debian/)
echo "deb-src $mirror bookworm main" >"$out/apt/sources.list"
apt_opts=(-o "Dir::Etc::SourceList=$out/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
    -o "Dir::State::Lists=$out/apt/lists" -o Debug::NoLocking=1 -o APT::Sandbox::User=root -q)

fetched=0
fetch() { # fetch SOURCE-PACKAGE -> prints the unpacked folder
    local pkg=$1 dir
    dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
    if [ -z "$dir" ]; then
        if [ $fetched -eq 0 ]; then
            apt-get "${apt_opts[@]}" update >"$out/apt.log" 2>&1
            fetched=1
        fi
        (cd "$src" && apt-get "${apt_opts[@]}" source "$pkg" >>"$out/apt.log" 2>&1)
        dir=$(find "$src" -maxdepth 1 -type d -name "$pkg-[0-9]*" | head -n1)
    fi
    echo "$dir"
}

jobs=${JOBS:-$(nproc)}
build() { # build NAME SOURCE-PACKAGE CMAKE-ARGS...
    local name=$1 pkg=$2
    shift 2
    local stamp=$out/stamps/$name
    [ -f "$stamp" ] && return 0
    echo "web-deps: building $name"
    local dir
    dir=$(fetch "$pkg")
    rm -rf "$out/build-$name"
    if ! { emcmake cmake -S "$dir" -B "$out/build-$name" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
        cmake --build "$out/build-$name" -j"$jobs" &&
        cmake --install "$out/build-$name"; } >"$out/$name.log" 2>&1; then
        tail -n 30 "$out/$name.log" >&2
        echo "web-deps: $name failed; the whole log is in $out/$name.log" >&2
        exit 1
    fi
    touch "$stamp"
}

# Debian's zlib source leaves out the files its CMake build lists; its own configure works.
if [ ! -f "$out/stamps/zlib" ]; then
    echo "web-deps: building zlib"
    dir=$(fetch zlib)
    if ! (cd "$dir" && emconfigure ./configure --static --prefix="$prefix" &&
        emmake make -j"$jobs" libz.a && emmake make install) >"$out/zlib.log" 2>&1; then
        tail -n 30 "$out/zlib.log" >&2
        echo "web-deps: zlib failed; the whole log is in $out/zlib.log" >&2
        exit 1
    fi
    touch "$out/stamps/zlib"
fi
build libpng libpng1.6 -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF
build sdl2 libsdl2 -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
# Against our zlib: freetype's own copy of it would clash with the one libpng links.
build freetype freetype -DFT_REQUIRE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
build sdl2-image libsdl2-image -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF \
    -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_LBM=OFF \
    -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF \
    -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_PNG=ON
build sdl2-ttf libsdl2-ttf -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF -DSDL2TTF_SAMPLES=OFF
build sdl2-mixer libsdl2-mixer -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF -DSDL2MIXER_MP3=OFF \
    -DSDL2MIXER_WAVE=ON
build bullet bullet -DBUILD_BULLET2_DEMOS=OFF -DBUILD_CPU_DEMOS=OFF -DBUILD_EXTRAS=OFF \
    -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF \
    -DBUILD_BULLET3=OFF -DUSE_GRAPHICAL_BENCHMARK=OFF -DINSTALL_LIBS=ON
build box2d box2d -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF
build fmt fmtlib -DFMT_TEST=OFF -DFMT_DOC=OFF
build highway highway -DHWY_ENABLE_TESTS=OFF -DHWY_ENABLE_EXAMPLES=OFF -DHWY_ENABLE_CONTRIB=OFF \
    -DCMAKE_CXX_FLAGS=-msimd128
# nlohmann-json and fast_float are header-only: the host's headers serve.
ln -sfn /usr/include/nlohmann "$prefix/include/nlohmann"
ln -sfn /usr/include/fast_float "$prefix/include/fast_float"
# For the unit tests under node; the page does not link it.
build googletest googletest -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=ON
# The game tests' fixtures hold a loopback server (those that start it skip under node): its
# single header, as Debian's package splits it into a header and a library for the host. Apart
# from the page's headers, which never use it.
if [ ! -f "$out/stamps/httplib" ]; then
    echo "web-deps: building httplib"
    install -D -m 644 "$(fetch cpp-httplib)/httplib.h" "$prefix/testing/include/httplib.h"
    touch "$out/stamps/httplib"
fi
echo "web-deps: ready in $prefix"
