#pragma once

#include <cstdint>

#include "engine/math/Color32.h"

namespace Assets::Scripts {

// A growing drop of batter on one pancake part.
struct PaintDrop {
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    Point texCoords;  // centre in pixel units (texture coordinates x 256)
    float scale = 1.0f;
    engine::Color32 color;
    int32_t radius = 0;  // radius of the disc painted last
};

}  // namespace Assets::Scripts
