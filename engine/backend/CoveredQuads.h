#pragma once

#include <span>
#include <vector>

#include "engine/backend/Draw2D.h"
#include "engine/math/Rect.h"

namespace engine::backend {

// Leaves out of a UI mesh what opaque quads drawn after it will cover, so those pixels are
// shaded once. Only an upright quad of one colour whose texture coordinates follow its
// corners is cut (the pieces left keep the same picture); any other triangle passes whole.
class CoveredQuads {
public:
    struct Box {
        float x0, y0, x1, y1;
    };

    // `mesh` into `out` without what the whole-pixel screen rectangles `covers` hide, so a cut
    // runs between pixel centres.
    void Cut(std::span<const Vertex2D> mesh, std::span<const Rect> covers,
             std::vector<Vertex2D>& out);

private:
    // Kept from frame to frame, so a frame allocates nothing.
    std::vector<Box> pieces_;
    std::vector<Box> next_;
};

}  // namespace engine::backend
