#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"

namespace engine {

// One corner of a triangle a UI graphic draws: position in the graphic's own space, texture
// coordinates and colour.
struct UIVertex {
    Vector2 position;
    Vector2 uv;
    Color color;
};

}  // namespace engine
