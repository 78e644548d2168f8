#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {

class PolygonCollider2D;
class Rigidbody2D;

// The 2D physics of one world, stepped on the world's fixed step. It is a service of the world,
// made by the first 2D body or collider, and outlives every scene object of that world.
// Changes to bodies and collider outlines made between steps take effect at the next step.
class Physics2DWorld final : public IFrameSystem, public WorldService {
public:
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // The world's 2D physics, created on first use.
    static Physics2DWorld& Of(World& world);
    // The world's 2D physics if it exists.
    static Physics2DWorld* Find(const World& world);

    // (0, -9.81) by default.
    Vector2 gravity() const;
    void SetGravity(Vector2 gravity);

    int velocityIterations = 8;
    int positionIterations = 3;

    // Simulated bodies, including the static ones made for colliders without a Rigidbody2D.
    size_t bodyCount() const;

    void StepPhysics(double fixedSeconds) override;

private:
    friend class Rigidbody2D;
    friend class PolygonCollider2D;
    friend class World;

    explicit Physics2DWorld(World& world);

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(PolygonCollider2D& collider);
    void RemoveCollider(PolygonCollider2D& collider);

    struct Impl;
    World& world_;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
