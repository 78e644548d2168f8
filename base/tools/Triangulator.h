#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"

namespace BaseModule::Tools {

// Ear-clipping triangulation of a simple polygon. A complete result lists each triangle
// clockwise (x right, y up), in the reverse of the order the ears were cut. When no ear can
// be found within the attempt budget (self-intersecting outlines, repeated or collinear
// points), the triangles cut so far come back as they are: counter-clockwise, in cutting order.
class Triangulator {
public:
    explicit Triangulator(std::vector<engine::Vector2> points);

    // Point indices, three per triangle; empty for fewer than 3 points.
    std::vector<int32_t> Triangulate() const;

private:
    // Positive when the points run counter-clockwise.
    float Area() const;
    // Whether the corner at working position v, between u and w, is an ear among the first n
    // points of V.
    bool Snip(int u, int v, int w, int n, const std::vector<int>& V) const;
    // Points on the edges count as inside.
    static bool InsideTriangle(engine::Vector2 A, engine::Vector2 B, engine::Vector2 C,
                               engine::Vector2 P);

    std::vector<engine::Vector2> m_points;
};

}  // namespace BaseModule::Tools
