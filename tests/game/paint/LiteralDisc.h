#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color32.h"

namespace paint_test {

// The disc rule transcribed as literally as possible, to check the fast kernel against.
struct LiteralSurface {
    std::vector<engine::Color32> pixels = std::vector<engine::Color32>(256 * 256);
    engine::Color32 correctColor{255, 255, 255, 255};
    int32_t correctPixels = 0;
    int32_t totalPixels = 0;

    void Spread(float x, float y, int32_t r, engine::Color32 color);
};

}  // namespace paint_test
