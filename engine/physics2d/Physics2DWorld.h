#pragma once

#include <cstddef>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/math/Vector2.h"

namespace engine {

class PolygonCollider2D;
class Rigidbody2D;

// The 2D physics of one world, stepped on the world's fixed step. It lives on a top-level
// object of its own ("Physics2D", kept across scene loads) that the first 2D body or collider
// of the world creates, so it ends with the world's scene; bodies and colliders that outlive it
// simply leave the simulation. Changes to bodies and collider outlines made between steps take
// effect at the next step.
class Physics2DWorld final : public Component, public IFrameSystem {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;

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

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Rigidbody2D;
    friend class PolygonCollider2D;

    void AddBody(Rigidbody2D& body);
    void RemoveBody(Rigidbody2D& body);
    void AddCollider(PolygonCollider2D& collider);
    void RemoveCollider(PolygonCollider2D& collider);

    struct Impl;
    std::unique_ptr<Impl> impl_;
    bool registered_ = false;
};

}  // namespace engine
