#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A box of `size` around `center`, both in the object's local space.
class BoxCollider final : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 center);
    Vector3 size() const { return size_; }
    // Each side at least 0 and finite.
    void SetSize(Vector3 size);

    Bounds bounds() const override;

private:
    bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
    void BuildShape(ColliderCore& core, Vector3 scale) const override;

    Vector3 center_ = Vector3::zero();
    Vector3 size_ = Vector3::one();
};

}  // namespace engine
