#pragma once

namespace engine {

// What a texture shows for texture coordinates outside 0..1.
enum class TextureWrapMode {
    Repeat = 0,
    Clamp = 1,
    Mirror = 2,
};

}  // namespace engine
