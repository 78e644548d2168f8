#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

// An axis-aligned box given by its centre and its half-size along each axis.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 size) { extents = size * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 min, Vector3 max);

    // Grows the box just enough to contain the point or the other box.
    void Encapsulate(Vector3 point);
    void Encapsulate(const Bounds& other);
    // Grows the size (not the extents) by `amount` along every axis.
    void Expand(float amount);
    void Expand(Vector3 amount);

    // Points on the faces count as inside.
    bool Contains(Vector3 point) const;
    // Boxes that only touch count as intersecting.
    bool Intersects(const Bounds& other) const;
    // The point in or on the box nearest to `point`; `point` itself when it is inside.
    Vector3 ClosestPoint(Vector3 point) const;
    float SqrDistance(Vector3 point) const;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& bounds);

}  // namespace engine
