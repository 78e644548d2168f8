#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

// A collider's Bullet side: its shape and, when no body carries it, its static object.
struct ColliderCore {
    std::unique_ptr<btCollisionShape> shape;          // null when there is nothing to collide with
    std::shared_ptr<const void> shapeSource;          // data the shape reads in place, kept alive
    btTransform offset = btTransform::getIdentity();  // the shape in its object's frame
    bool concave = false;                             // a triangle mesh: static or kinematic only
    bool built = false;
    Vector3 builtScale;
    uint64_t syncedAt = 0;  // the transform's move stamp at the last sync

    // The body this collider was last found to belong to, and whether that was looked up.
    Ref<Rigidbody> resolvedBody;
    bool resolved = false;
    bool simulated = false;  // false for triggers

    std::unique_ptr<btCollisionObject> staticObject;
    btTransform staticPose = btTransform::getIdentity();
    bool inWorld = false;

    Ref<Rigidbody> body;  // whose compound holds the shape
    bool warnedConcave = false;
};

}  // namespace engine
