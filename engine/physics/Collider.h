#pragma once

#include <limits>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BulletScene;
class PhysicsWorld;
class Rigidbody;
struct ColliderCore;

// A shape on a game object that rays hit and bodies collide with. It follows its object's
// position, rotation and scale. With a Rigidbody on the object or an ancestor it moves with
// that body; without one it is static. A trigger is hit by ray casts (unless a query ignores
// triggers) but takes no part in collisions.
class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The world-space box around the shape as its object stands now.
    virtual Bounds bounds() const = 0;
    // The nearest rigid body on this object or its ancestors, or nullptr.
    Rigidbody* attachedRigidbody() const;

    // Casts against this collider alone, whatever its layer or trigger flag. Empty when the
    // collider is disabled or its object inactive, and for rays that start inside it.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity());

protected:
    Collider();
    // A copy takes the settings; its Bullet objects are its own, made when it wakes.
    Collider(const Collider& other);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // For subclasses whose settings change the shape: rebuilt before the next physics step.
    void MarkShapeChanged() { shapeChanged_ = true; }

private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    // What differs by shape. `ray` has a unit direction; fill point, normal, distance and
    // the mesh fields, and say whether it hit within `maxDistance`.
    virtual bool CastRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;
    // Makes the Bullet shape for the given world scale, or leaves the core's shape empty.
    virtual void BuildShape(ColliderCore& core, Vector3 scale) const = 0;
    // Whether something the shape was built from changed behind the collider's back.
    virtual bool ShapeOutdated(const ColliderCore& /*core*/) const { return false; }

    void Join();
    void Leave();
    // Before each step: the shape, the body it belongs to, and a static pose are brought up
    // to date.
    void SyncPhysics(BulletScene& scene);
    void Attach(BulletScene& scene, Rigidbody* body);
    void Detach(BulletScene& scene);

    std::unique_ptr<ColliderCore> core_;  // while taking part
    PhysicsWorld* world_ = nullptr;       // while taking part
    bool enabled_ = true;
    bool isTrigger_ = false;
    bool shapeChanged_ = true;
};

}  // namespace engine
