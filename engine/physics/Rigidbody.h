#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"

namespace engine {

class BulletScene;
class Collider;
class PhysicsWorld;
struct RigidbodyCore;

// Puts its object under the physics simulation, together with the colliders on the object and
// its descendants (down to the next Rigidbody). A dynamic body moves under gravity, forces and
// collisions and writes its pose back to the transform after each step; a kinematic one
// follows its transform and pushes dynamic bodies aside. Moving the transform of a dynamic body
// puts the body there. Velocities are in units per second, angular ones in radians per second.
class Rigidbody final : public Component {
public:
    Rigidbody();
    // A copy takes the settings (not the motion); its Bullet body is made when it wakes.
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Positive and finite.
    void SetMass(float mass);
    // Linear and angular drag: each step takes drag × step of the speed away.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    // Takes effect from the next physics step; switching either way keeps the pose.
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);

    Vector3 velocity() const;
    void SetVelocity(Vector3 velocity);
    Vector3 angularVelocity() const;
    void SetAngularVelocity(Vector3 angularVelocity);

    // The pose of the object; setting it moves object and body at once.
    Vector3 position() const;
    void SetPosition(Vector3 position);
    Quaternion rotation() const;
    void SetRotation(Quaternion rotation);
    // Where the colliders' volumes balance, in world space.
    Vector3 worldCenterOfMass() const;

    // Moves the body there in the next physics step: a kinematic body sweeps there, pushing
    // others; a dynamic one is put there.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Nothing happens to kinematic bodies or bodies whose object is inactive.
    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    // Pushes the body away from `explosionPosition`: along the line from that point, lowered by
    // `upwardsModifier`, to the centre of mass, with `explosionForce` × (1 − distance / radius)
    // where the distance is from the unlowered point. Bodies beyond the radius feel nothing; a
    // radius of 0 gives the full force at any distance.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    // A sleeping body stands still until something wakes it (a force, a collision, WakeUp).
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Collider;
    friend class PhysicsWorld;

    void Join();
    void Leave();
    void AttachCollider(Collider& collider);
    void DetachCollider(Collider& collider);
    // Rebuilds the compound shape and the mass properties from the attached colliders.
    void Rebuild(BulletScene& scene);
    void SyncBeforeStep(BulletScene& scene);
    void SyncAfterStep(float seconds);
    void Teleport();

    std::unique_ptr<RigidbodyCore> core_;  // while taking part
    PhysicsWorld* world_ = nullptr;        // while taking part
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    // The velocities given before the body exists.
    Vector3 velocity_;
    Vector3 angularVelocity_;
};

}  // namespace engine
