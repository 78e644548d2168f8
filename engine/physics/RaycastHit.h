#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

// Where a ray met a collider.
struct RaycastHit {
    Vector3 point;
    // The surface normal at the point, facing back towards the ray.
    Vector3 normal;
    // From the ray's origin to the point.
    float distance = 0.0f;
    // For a (non-convex) mesh collider: the hit triangle's number in the mesh's triangle list,
    // the point's weights on its three corners and the texture coordinates interpolated with
    // them. Otherwise -1 and zeros.
    int triangleIndex = -1;
    Vector3 barycentricCoordinate;
    Vector2 textureCoord;
    Ref<Collider> collider;

    // The hit collider's transform and rigid body, or nullptr.
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace engine
