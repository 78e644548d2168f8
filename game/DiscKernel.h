#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "game/DirtyRows.h"

namespace Assets::Scripts {

inline constexpr int PaintTextureSize = 256;
inline constexpr int PaintPixelCount = PaintTextureSize * PaintTextureSize;

struct PaintCounters {
    int32_t totalPixels = 0;    // visits of pixels whose alpha was 0
    int32_t correctPixels = 0;  // pixels whose RGB equals the correct colour
};

// The buffer a disc is painted into, with what painting keeps up to date.
struct PaintCanvas {
    std::span<engine::Color32, PaintPixelCount> pixels;
    engine::Color32 correctColor;
    PaintCounters& counters;
    DirtyRows& dirtyRows;
};

// Paints one disc of radius r centred on pixel (cx, cy): the centre is written uncounted, then
// every pixel with dx, dy in [-r, r - 1] and dx^2 + dy^2 <= r^2 whose linear index
// (cy + dy) * 256 + cx + dx lies in the buffer is counted and painted. Clipping is by linear
// index, so a disc over the left or right edge continues on the neighbouring row.
void PaintDisc(const PaintCanvas& canvas, int32_t cx, int32_t cy, int32_t r, engine::Color32 color);

// What the runs of a disc held before they were painted.
struct RunCounts {
    int32_t blank = 0;    // pixels with alpha 0
    int32_t correct = 0;  // pixels whose RGB equals the correct colour
};

// The instruction sets PaintDisc can run with on this CPU, as Highway target bits, best first;
// PaintDisc itself takes the first. Benchmarks and tests run each in turn through
// hwy::SetSupportedTargetsForTest.
std::vector<int64_t> PaintTargets();

}  // namespace Assets::Scripts
