#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics2d/ForceMode2D.h"
#include "engine/physics2d/RigidbodyType2D.h"

namespace engine {

class Physics2DWorld;

// A body of the world's 2D physics. It joins the simulation while it is enabled and leaves it
// when disabled; after every physics step its position (x, y) and rotation about z are written
// to the transform, and a transform moved by code between steps moves the body with it.
// Colliders on this object and on its descendants (without a closer body) shape it.
//
// A copy starts at rest with the original's settings and gets its own simulated body when it
// wakes.
class Rigidbody2D final : public Component {
public:
    Rigidbody2D() = default;
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const { return bodyType_; }
    void SetBodyType(RigidbodyType2D type);
    // The whole body's mass, however large its colliders are; at least kMinMass.
    float mass() const { return mass_; }
    void SetMass(float mass);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // Linear and angular damping.
    float drag() const { return drag_; }
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);

    // Units per second, as of the last physics step or the last write.
    Vector2 velocity() const { return velocity_; }
    void SetVelocity(Vector2 velocity);
    // Degrees per second, counter-clockwise positive.
    float angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(float degreesPerSecond);

    // The transform's world position (x, y) and rotation about z in degrees.
    Vector2 position() const;
    float rotation() const;

    // Forces add up until the next physics step, which applies and clears them; an impulse
    // changes the velocity at once. Only dynamic bodies respond. A force that is not finite
    // is ignored, since it would poison the body for good.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    // The continuous force gathered for the next step.
    Vector2 totalForce() const { return force_; }

    // Whether the body is in the simulation now.
    bool isSimulated() const;

    static constexpr float kMinMass = 0.0001f;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;

    // What changed since the physics world last read this body.
    enum Change : uint32_t {
        kType = 1u << 0,
        kMass = 1u << 1,
        kGravityScale = 1u << 2,
        kDamping = 1u << 3,
        kFreezeRotation = 1u << 4,
        kVelocity = 1u << 5,
        kAngularVelocity = 1u << 6,
        kAll = (1u << 7) - 1,
    };

    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    Vector2 force_;

    uint32_t changes_ = kAll;
    // The world's physics while simulated; a world's services outlive its components.
    Physics2DWorld* world_ = nullptr;
    // The pose last exchanged with the simulation, to notice moves made by code.
    Vector2 syncedPosition_;
    float syncedRotation_ = 0.0f;
};

}  // namespace engine
