#!/usr/bin/env bash
# Cross-builds the engine, the game and both test programs for 32-bit ARM (the phones' CPU,
# armv7-a with NEON) against Debian's armhf packages and runs the suite under qemu; then the
# paint kernel's tests once more without NEON, where Highway has only its portable target.
set -euo pipefail
cd "$(dirname "$0")/.."

arm_packages=(libbullet-dev libbox2d-dev libcurl4-openssl-dev libssl-dev libgtest-dev libgmock-dev
    libfmt-dev libicu-dev libcpp-httplib-dev libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev
    libgles-dev libegl-dev libfontconfig-dev libcairo2-dev libpng-dev libhwy-dev)
if ! dpkg --print-foreign-architectures | grep -qx armhf; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo="sudo"
    $sudo dpkg --add-architecture armhf
    $sudo apt-get update -qq
fi
scripts/install-packages.sh crossbuild-essential-armhf qemu-user nlohmann-json3-dev libfast-float-dev \
    "${arm_packages[@]/%/:armhf}"

# Debian's armhf SDL_mixer does not install beside the desktop's; the suite needs no sound.
out=build-arm
cmake -S . -B "$out" -DCMAKE_TOOLCHAIN_FILE=cmake/armhf-toolchain.cmake \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPANCAKE_AUDIO=OFF -DPANCAKE_BENCH=OFF >/dev/null
cmake --build "$out" -j"${JOBS:-$(nproc)}"
# Left out under emulation, each for what qemu does rather than what the code does:
# - the runner's script tests, which start the binary directly (no emulation to speak of);
# - text pictures: the atlas's glyphs draw as filled boxes there. SDL_ttf gives the same glyphs
#   as on x86 (checked), so the difference lies in the emulated GL driver; not traced further;
# - the golden screens, which are text pictures too and run the game's binary themselves;
# - a spawn that cannot exec: qemu runs posix_spawn's child as a plain fork, so the failure
#   to exec reaches nobody;
# - the drawn frames' allocation count: 600 frames of every screen through the emulated software
#   GL take over half an hour, and what it counts is the same code the native run counts;
# - a nearer mesh covering a farther one drawn after it: the emulated driver's depth test lets
#   the farther one through (the context has its 24-bit depth buffer, and the same scene drawn
#   far to near comes out right), so this is the driver under emulation again; not traced further.
# - the baked pancake's toast: the emulated driver's square root comes out near the square (the
#   toast at a distance d from the middle shows 0.36 d^2 for 0.36 d, with length() and sqrt()
#   alike, highp or mediump), so the toast is fainter there; the raw and side colours match.
scripts/run-tests.sh "$out" \
    -E '^pancake_|TextRenderingTest|KitchenScreenshotTest|GoldenScreensTest|OpenUrlTest\.AnOpenerThatCannotStart|DrawnFrameAllocationTest|MeshRenderingTest\.NearerMeshCoversFartherOneWhateverTheSceneOrder|MeshRenderingTest\.APancakePartShowsItsBatterRawAndItsColourBaked'

gtest=/usr/src/googletest/googletest
flags=(-std=c++20 -O2 -Wall -Wextra -march=armv7-a -mfloat-abi=hard -mfpu=vfpv3-d16 -I.
    -I"$gtest/include")
sources=(game/DiscKernel.cpp game/DirtyRows.cpp game/PaintSurface.cpp tests/game/paint/*.cpp)
arm-linux-gnueabihf-g++ "${flags[@]}" -I"$gtest" -w -c "$gtest/src/gtest-all.cc" -o "$out/gtest-vfp.o"
arm-linux-gnueabihf-g++ "${flags[@]}" "${sources[@]}" "$gtest/src/gtest_main.cc" "$out/gtest-vfp.o" \
    -lhwy -pthread -o "$out/paint_tests-vfp"
echo "== paint tests, armv7-a without NEON"
qemu-arm -L / "$out/paint_tests-vfp" --gtest_brief=1 | tail -n 1
