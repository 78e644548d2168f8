#pragma once

#include <vector>

#include "engine/math/Rect.h"

namespace engine::backend {

// A text laid out in its box: glyph quads in pixels from the box's bottom-left corner (y up),
// with the atlas texture coordinates of each, and how it came out.
struct TextLayout {
    struct Quad {
        Rect screen;
        Rect uv;
    };
    // The ink ring, drawn first, then the glyphs over it.
    std::vector<Quad> outline;
    std::vector<Quad> glyphs;
    // The size it was set at: the style's, or less where it had to shrink.
    int pixelSize = 0;
    int lines = 0;
    // False when even the smallest size leaves it wider or taller than the box, or on more
    // lines than it may take.
    bool fits = true;
};

}  // namespace engine::backend
