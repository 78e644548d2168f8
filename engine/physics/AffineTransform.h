#pragma once

#include <optional>

#include "engine/math/Quaternion.h"
#include "engine/physics/Vec3d.h"

namespace engine {

class Transform;

// The exact local-to-world map of a transform, skew from scaled and rotated parents included,
// in double precision: world = linear * local + translation.
struct AffineTransform {
    double linear[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3d translation;

    static AffineTransform FromTransform(const Transform& transform);
    static AffineTransform FromTRS(Vec3d position, Quaternion rotation, Vec3d scale);

    Vec3d ApplyPoint(Vec3d local) const { return ApplyVector(local) + translation; }
    Vec3d ApplyVector(Vec3d local) const;
    // A surface normal through the inverse transpose; not normalised.
    Vec3d ApplyNormal(Vec3d localNormal) const;
    // Empty when the map flattens space (a zero scale).
    std::optional<AffineTransform> Inverse() const;

    friend AffineTransform operator*(const AffineTransform& a, const AffineTransform& b);
};

}  // namespace engine
