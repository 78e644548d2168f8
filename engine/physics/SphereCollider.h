#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A ball of `radius` around `center` in the object's local space. It stays round: the radius
// grows with the largest of the object's scale factors.
class SphereCollider final : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    float radius() const { return radius_; }
    // At least 0 and finite.
    void SetRadius(float radius);

    Bounds bounds() const override;

private:
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BuildShape(ColliderCore& core, Vector3 scale) const override;
    // The world centre and radius as the object stands now.
    void WorldSphere(Vector3& center, float& radius) const;

    Vector3 center_ = Vector3::zero();
    float radius_ = 0.5f;
};

}  // namespace engine
