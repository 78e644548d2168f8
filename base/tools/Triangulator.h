#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace BaseModule::Tools {

// Ear-clipping triangulation of a simple polygon. A complete result lists each triangle
// clockwise (x right, y up), in the reverse of the order the ears were cut. When no ear can
// be found within the attempt budget (self-intersecting outlines, repeated or collinear
// points), the triangles cut so far come back as they are: counter-clockwise, in cutting order.
//
// The points still uncut are kept in a grid, so an ear test looks only at those near the ear
// rather than at every point: a large outline costs about its size, not its square.
class Triangulator {
public:
    explicit Triangulator(std::vector<engine::Vector2> points);

    // Point indices, three per triangle; empty for fewer than 3 points.
    std::vector<int32_t> Triangulate() const;

private:
    class PointGrid;

    // Positive when the points run counter-clockwise.
    float Area() const;
    // Whether the corner at point b, between a and c, is an ear: convex, with none of the
    // other uncut points inside or on the triangle.
    bool Snip(int a, int b, int c, const PointGrid& uncut) const;
    // Points on the edges count as inside.
    static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C,
                               engine::Vector2 P);

    std::vector<engine::Vector2> m_points;
};

}  // namespace BaseModule::Tools
