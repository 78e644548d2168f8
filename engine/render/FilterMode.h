#pragma once

namespace engine {

// How a texture is sampled between texel centres.
enum class FilterMode {
    Point = 0,     // nearest texel: painted pixels stay crisp
    Bilinear = 1,  // blends the four nearest texels
};

}  // namespace engine
