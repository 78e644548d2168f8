#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Collider;

// A rigid body's Bullet side: one compound shape holding the shapes of its colliders, placed
// relative to the centre of mass, which is where Bullet keeps the body.
struct RigidbodyCore {
    struct Child {
        Ref<Collider> collider;
        btCollisionShape* shape;  // owned by the collider
        btTransform pose;         // in the compound
        bool onOwnObject;         // on the body's object, so it never moves in the compound
    };

    std::unique_ptr<btCompoundShape> compound = std::make_unique<btCompoundShape>();
    std::unique_ptr<btRigidBody> body;
    std::vector<Ref<Collider>> colliders;  // attached, whether or not in the compound
    std::vector<Child> children;           // in the compound, in its order
    btVector3 centerOfMass{0, 0, 0};       // in the object's frame
    bool dirty = true;
    bool inWorld = false;

    // The pose last seen in or written to the transform: anything else was set by the game.
    Vector3 lastPosition;
    Quaternion lastRotation;
    uint64_t lastPoseAt = 0;  // the transform's move stamp when that pose was taken
    uint64_t childrenAt = 0;  // and when the children's poses in the compound were taken
    std::optional<Vector3> movePosition;
    std::optional<Quaternion> moveRotation;
};

}  // namespace engine
