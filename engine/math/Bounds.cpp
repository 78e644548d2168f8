/*
 * Box arithmetic on a centre and half-size: tests and merges work on the min and max corners
 * derived from them, and a merge stores its new corners through SetMinMax.
 */
#include "engine/math/Bounds.h"

#include <ostream>

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

// The old box stays part of the result, so to bound a set of points, start from a box placed on
// the first one.
void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& other) {
    SetMinMax(Vector3::Min(min(), other.min()), Vector3::Max(max(), other.max()));
}

void Bounds::Expand(float amount) {
    Expand({amount, amount, amount});
}

void Bounds::Expand(Vector3 amount) {
    // Half goes to each side and the centre stays: an amount of 2 turns size 4 into 6, extents 2
    // into 3.
    extents += amount * 0.5f;
}

bool Bounds::Contains(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y &&
           point.z >= lo.z && point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 otherLo = other.min();
    const Vector3 otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 point) const {
    // Zero for a point inside, which is its own closest point. With x from 0 to 2, a point off by
    // x alone at 5 clamps to 2 and gives 9.
    return (ClosestPoint(point) - point).SqrMagnitude();
}

std::ostream& operator<<(std::ostream& out, const Bounds& bounds) {
    return out << "Center: " << bounds.center << ", Extents: " << bounds.extents;
}

}  // namespace engine
