#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/math/Ray.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletScene;
class Collider;
class Rigidbody;

// The 3D physics of one World: its colliders and rigid bodies, stepped on the world's fixed
// step. Before each step static colliders and kinematic bodies take their transforms' poses;
// after it dynamic bodies write theirs back. Bullet's side of it exists only while the world
// has colliders or bodies, and the world runs it only then.
class PhysicsWorld final : public IFrameSystem, public WorldService {
public:
    // The physics of `world`, made on first use.
    static PhysicsWorld& Of(World& world);

    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The nearest hit along the ray within `maxDistance`, on colliders whose object's layer is
    // in `layerMask`. Colliders are hit as their objects stand at the time of the call.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                      QueryTriggerInteraction triggers) const;
    // One hit per collider crossed, nearest first.
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers) const;

    void StepPhysics(double fixedSeconds) override;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class World;

    explicit PhysicsWorld(World& world);

    void Add(Collider& collider);
    void Remove(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    void Joined();
    void Left();
    BulletScene* scene() { return scene_.get(); }

    // A unit direction, a finite origin and a distance that is not negative.
    static bool IsCastable(const Ray& ray, float maxDistance);
    template <class Visit>
    void CastAll(const Ray& ray, float maxDistance, int layerMask, QueryTriggerInteraction triggers,
                 Visit visit) const;

    World* world_;
    std::unique_ptr<BulletScene> scene_;
    std::vector<Ref<Collider>> colliders_;
    std::vector<Ref<Rigidbody>> bodies_;
};

}  // namespace engine
