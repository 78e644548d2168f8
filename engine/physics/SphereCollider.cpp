/*
 * Derives a world-space ball from a local centre and radius, and answers bounds queries and ray
 * casts from it. Both read the transform at the moment of the call, while the Bullet shape is
 * built from the scale handed in. The setters check their argument, store it, then mark the shape
 * as changed.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/Transform.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderCore.h"
#include "engine/physics/Vec3d.h"

namespace engine {

namespace {
// Magnitudes are compared so that mirroring does not shrink the ball: scale (-3, 1, 2) gives 3,
// not 2.
float LargestFactor(Vector3 scale) {
    return std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}
}  // namespace

void SphereCollider::SetCenter(Vector3 center) {
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z))
        throw std::invalid_argument("SphereCollider center must be finite");
    center_ = center;
    MarkShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
    // The throw comes before the assignment, so a rejected radius leaves the collider as it was.
    if (!std::isfinite(radius) || radius < 0)
        throw std::invalid_argument("SphereCollider radius must be finite and not negative");
    radius_ = radius;
    MarkShapeChanged();
}

void SphereCollider::WorldSphere(Vector3& center, float& radius) const {
    center = transform().TransformPoint(center_);
    radius = radius_ * LargestFactor(transform().lossyScale());
}

Bounds SphereCollider::bounds() const {
    Vector3 center;
    float radius = 0;
    WorldSphere(center, radius);
    return Bounds(center, Vector3::one() * (2.0f * radius));
}

bool SphereCollider::CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    Vector3 worldCenter;
    float worldRadius = 0;
    WorldSphere(worldCenter, worldRadius);
    // A ball without size cannot be hit, and this keeps the division by the radius below finite.
    if (worldRadius <= 0)
        return false;
    const Vec3d center(worldCenter);
    const double radius = worldRadius;
    const Vec3d origin(ray.origin);
    const Vec3d direction(ray.direction);
    const Vec3d toOrigin = origin - center;
    const double along = Vec3d::Dot(toOrigin, direction);
    const double outside = Vec3d::Dot(toOrigin, toOrigin) - radius * radius;
    // Starting inside (or on the surface going in counts as a hit at 0) or moving away.
    if (outside < 0.0 || (outside > 0.0 && along > 0.0))
        return false;
    // For a direction of length 1 the hits solve t² + 2·along·t + outside = 0, and the smaller
    // root is the entry. From 5 units away, aimed at the centre of a ball of radius 1: along = -5,
    // outside = 24, discriminant = 1, distance = 4.
    const double discriminant = along * along - outside;
    if (discriminant < 0.0)
        return false;
    const double distance = -along - std::sqrt(discriminant);
    if (distance < 0.0 || distance > maxDistance)
        return false;
    const Vec3d point = origin + direction * distance;
    hit.distance = static_cast<float>(distance);
    hit.point = point.ToFloat();
    hit.normal = ((point - center) * (1.0 / radius)).ToFloat();
    return true;
}

void SphereCollider::BuildShape(ColliderCore& core, Vector3 scale) const {
    const float radius = radius_ * LargestFactor(scale);
    // At zero radius the core is left as it came, without a new shape.
    if (radius <= 0)
        return;
    core.shape = std::make_unique<btSphereShape>(radius);
    core.offset =
        btTransform(btQuaternion::getIdentity(), bullet::ToBt(Vector3::Scale(center_, scale)));
}

}  // namespace engine
