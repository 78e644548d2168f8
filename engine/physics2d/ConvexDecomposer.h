#pragma once

#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

// Splits a simple polygon into convex pieces for the 2D physics, which only simulates convex
// shapes of a few corners.
class ConvexDecomposer {
public:
    // Pieces run counter-clockwise, have 3 to maxCorners corners, and together cover the
    // outline (given in either winding). Points closer than minEdge to their neighbour and
    // corners on a straight line are dropped first; an outline left with no area gives no
    // pieces. A self-intersecting outline is covered as far as ears can be cut from it.
    static std::vector<std::vector<Vector2>> Decompose(const std::vector<Vector2>& outline,
                                                       int maxCorners, float minEdge);

    // Twice the signed area; positive for counter-clockwise points.
    static double TwiceSignedArea(const std::vector<Vector2>& points);
};

}  // namespace engine
