/*
 * Holds a body's settings and motion and records edits as bits in changes_ for the physics world
 * to read. Setters store the value and raise its bit without calling the physics, so they work
 * whether or not the body is simulated. Forces split in two: continuous ones gather in force_,
 * while impulses go straight into velocity_.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2DWorld.h"

namespace engine {

namespace {
bool IsFinite(Vector2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

// Velocity, gathered force and world_ keep their defaults, and changes_ starts as kAll, so the
// copy's settings all count as unread.
Rigidbody2D::Rigidbody2D(const Rigidbody2D& other)
    : Component(other),
      bodyType_(other.bodyType_),
      mass_(other.mass_),
      gravityScale_(other.gravityScale_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      freezeRotation_(other.freezeRotation_) {}

Rigidbody2D::~Rigidbody2D() = default;

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    // Writing the type it already has raises no bit; the other setters flag even an equal value.
    if (type == bodyType_)
        return;
    bodyType_ = type;
    changes_ |= kType;
}

void Rigidbody2D::SetMass(float mass) {
    // NaN and infinity fall back to kMinMass too, which keeps mass_ above zero for the division in
    // AddForce.
    mass_ = std::isfinite(mass) && mass > kMinMass ? mass : kMinMass;
    changes_ |= kMass;
}

void Rigidbody2D::SetGravityScale(float scale) {
    if (!std::isfinite(scale))
        return;
    gravityScale_ = scale;
    changes_ |= kGravityScale;
}

void Rigidbody2D::SetDrag(float drag) {
    // NaN compares false with 0, so it ends as 0 just as a negative drag does.
    drag_ = drag > 0.0f ? drag : 0.0f;
    changes_ |= kDamping;
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag > 0.0f ? drag : 0.0f;
    changes_ |= kDamping;
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    changes_ |= kFreezeRotation;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    if (!IsFinite(velocity))
        return;
    velocity_ = velocity;
    changes_ |= kVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!std::isfinite(degreesPerSecond))
        return;
    angularVelocity_ = degreesPerSecond;
    changes_ |= kAngularVelocity;
}

Vector2 Rigidbody2D::position() const {
    return transform().position();
}

float Rigidbody2D::rotation() const {
    return transform().eulerAngles().z;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!IsFinite(force))
        return;
    if (mode == ForceMode2D::Force) {
        force_ += force;
        return;
    }
    if (bodyType_ != RigidbodyType2D::Dynamic)
        return;
    // An impulse is scaled by mass: (6, 0) on a body of mass 2 adds (3, 0) to the velocity.
    velocity_ += force / mass_;
    changes_ |= kVelocity;
}

bool Rigidbody2D::isSimulated() const {
    return world_ != nullptr;
}

void Rigidbody2D::OnEnable() {
    World* world = gameObject().world();
    // Without a world the body stays out and world_ stays null, which OnDisable takes as nothing
    // to leave.
    if (!world)
        return;
    Physics2DWorld& physics = Physics2DWorld::Of(*world);
    world_ = &physics;
    physics.AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (Physics2DWorld* physics = world_)
        physics->RemoveBody(*this);
    world_ = nullptr;
}

}  // namespace engine
