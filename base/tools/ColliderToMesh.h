#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/physics2d/PolygonCollider2D.h"

namespace BaseModule::Tools {

// When it starts, shrinks the first path of its object's 2D polygon collider to 80 % (towards
// the collider's local origin) and gives the object's mesh filter a flat mesh of the shrunk
// outline at z = -0.2, each vertex's texture coordinate being its own (x, y). Only the first
// path is used. Without a collider, or with one that has no path, it does nothing; without a
// mesh filter the collider is still shrunk.
class ColliderToMesh : public engine::Behaviour {
public:
    ColliderToMesh() = default;
    ColliderToMesh(const ColliderToMesh& other) : engine::Behaviour(other) {}

    // Found when the component starts.
    engine::Ref<engine::PolygonCollider2D> pc2;

    static constexpr float kShrink = 0.8f;
    static constexpr float kDepth = -0.2f;

protected:
    void Start() override;
};

}  // namespace BaseModule::Tools
