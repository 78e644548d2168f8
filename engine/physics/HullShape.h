#pragma once

#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <vector>

namespace engine {

// Bullet's convex hull with a faster search for its support point (the corner farthest along
// a direction), which the contact tests ask for a dozen times a pair each step: eight corners
// at a time from coordinates laid out by axis, where Bullet's packaged build tests one corner
// at a time. The answer is the same corner Bullet's scan gives, the first of the farthest.
class HullShape final : public btConvexHullShape {
public:
    BT_DECLARE_ALIGNED_ALLOCATOR();

    explicit HullShape(const std::vector<btVector3>& corners);

    btVector3 localGetSupportingVertexWithoutMargin(const btVector3& direction) const override;
    void batchedUnitVectorGetSupportingVertexWithoutMargin(const btVector3* directions,
                                                           btVector3* out,
                                                           int count) const override;

private:
    // The index of the first corner farthest along `direction`.
    int Farthest(const btVector3& direction) const;

    // Corner coordinates by axis, padded to whole groups of eight with copies of the first.
    std::vector<float> xs_, ys_, zs_;
};

}  // namespace engine
