#!/usr/bin/env bash
# Builds the paint kernel and its tests for 32-bit ARM (the phones' CPU, with and without NEON)
# and runs them under qemu: the kernel's vector code must give the same pixels and counts there.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-packages.sh g++-arm-linux-gnueabihf qemu-user libgtest-dev

out=build-arm
mkdir -p "$out"
gtest=/usr/src/googletest/googletest
sources=(game/DiscKernel.cpp game/DirtyRows.cpp game/PaintSurface.cpp tests/game/paint/*.cpp)
for fpu in neon vfpv3-d16; do
    flags=(-std=c++20 -O2 -Wall -Wextra -march=armv7-a -mfloat-abi=hard -mfpu="$fpu" -I. -I"$gtest/include")
    arm-linux-gnueabihf-g++ "${flags[@]}" -I"$gtest" -w -c "$gtest/src/gtest-all.cc" -o "$out/gtest-$fpu.o"
    arm-linux-gnueabihf-g++ "${flags[@]}" "${sources[@]}" "$gtest/src/gtest_main.cc" "$out/gtest-$fpu.o" \
        -pthread -o "$out/paint_tests-$fpu"
    echo "== paint tests, armv7-a, $fpu"
    qemu-arm -L /usr/arm-linux-gnueabihf "$out/paint_tests-$fpu" --gtest_brief=1
done
