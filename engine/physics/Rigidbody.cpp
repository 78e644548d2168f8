/*
 * Ties an engine object to a Bullet body and carries settings, poses and velocities between the
 * two. While joined to a world, core_ holds the btRigidBody and a compound of the attached
 * colliders' shapes; otherwise the setters work on plain fields or the transform. Changes to mass,
 * mode or colliders set core_->dirty, and SyncBeforeStep calls Rebuild before simulating. Around
 * each step the world calls SyncBeforeStep, then Bullet, then SyncAfterStep. Bullet's body sits at
 * the centre of mass and the transform at the object's origin, so every pose crossing over is
 * shifted by core_->centerOfMass.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ColliderCore.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidbodyCore.h"

namespace engine {

namespace {

// Below these speeds (units and radians per second) a body may fall asleep; Bullet's defaults
// would put slowly sliding things to sleep.
constexpr btScalar kLinearSleepSpeed = 0.05f;
constexpr btScalar kAngularSleepSpeed = 0.05f;

bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

void RequireFinite(Vector3 v, const char* what) {
    if (!Finite(v))
        throw std::invalid_argument(Format("Rigidbody {0} must be finite", what));
}

btTransform ObjectPose(const Transform& transform) {
    return bullet::Pose(transform.position(), transform.rotation());
}

// Multiplied on the right of a pose, this shifts along the pose's own axes. An unrotated object at
// (0, 5, 0) with its centre of mass at (0, 1, 0) has its body at (0, 6, 0); the negated offset
// leads back.
btTransform Offset(const btVector3& by) {
    return btTransform(btQuaternion::getIdentity(), by);
}

}  // namespace

Rigidbody::Rigidbody() = default;

// Takes the settings only. Velocities, core_ and world_ stay with the original, so the copy starts
// at rest and has to join a world by itself.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Component(other),
      mass_(other.mass_),
      drag_(other.drag_),
      angularDrag_(other.angularDrag_),
      useGravity_(other.useGravity_),
      isKinematic_(other.isKinematic_) {}

Rigidbody::~Rigidbody() {
    Leave();
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0)
        throw std::invalid_argument("Rigidbody mass must be positive and finite");
    // Mass also determines the inertia, which Rebuild works out, hence the dirty mark. Drag and
    // gravity use need none, as they are read afresh around each step.
    mass_ = mass;
    if (core_)
        core_->dirty = true;
}

void Rigidbody::SetDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0)
        throw std::invalid_argument("Rigidbody drag must be finite and not negative");
    drag_ = drag;
}

void Rigidbody::SetAngularDrag(float drag) {
    if (!std::isfinite(drag) || drag < 0)
        throw std::invalid_argument("Rigidbody angular drag must be finite and not negative");
    angularDrag_ = drag;
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same mode again must not cost a rebuild, which takes the body out of Bullet's
    // world and puts it back.
    if (isKinematic == isKinematic_)
        return;
    isKinematic_ = isKinematic;
    if (core_)
        core_->dirty = true;
}

Vector3 Rigidbody::velocity() const {
    return core_ ? bullet::FromBt(core_->body->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(Vector3 velocity) {
    RequireFinite(velocity, "velocity");
    // Outside a world the value waits in the field until Join hands it to Bullet.
    if (!core_) {
        velocity_ = velocity;
        return;
    }
    core_->body->setLinearVelocity(bullet::ToBt(velocity));
    // Bullet does not move a sleeping body, so a new velocity would have no effect without waking
    // it.
    core_->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    return core_ ? bullet::FromBt(core_->body->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(Vector3 angularVelocity) {
    RequireFinite(angularVelocity, "angular velocity");
    if (!core_) {
        angularVelocity_ = angularVelocity;
        return;
    }
    core_->body->setAngularVelocity(bullet::ToBt(angularVelocity));
    core_->body->activate(true);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}

void Rigidbody::SetPosition(Vector3 position) {
    RequireFinite(position, "position");
    // The transform is written first because Teleport reads the new pose from it.
    transform().SetPosition(position);
    Teleport();
}

Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::SetRotation(Quaternion rotation) {
    transform().SetRotation(rotation.Normalized());
    Teleport();
}

Vector3 Rigidbody::worldCenterOfMass() const {
    if (!core_)
        return transform().position();
    // Uses the centre found by the last Rebuild; colliders attached since then count only after
    // the next one.
    return bullet::FromBt(ObjectPose(transform()) * core_->centerOfMass);
}

void Rigidbody::MovePosition(Vector3 position) {
    RequireFinite(position, "position");
    if (!core_) {
        transform().SetPosition(position);
        return;
    }
    // Held until the next SyncBeforeStep, so of several calls between two steps the last one wins.
    // On a kinematic body the move becomes a sweep with a velocity, where SetPosition jumps.
    core_->movePosition = position;
}

void Rigidbody::MoveRotation(Quaternion rotation) {
    if (!core_) {
        transform().SetRotation(rotation.Normalized());
        return;
    }
    core_->moveRotation = rotation.Normalized();
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    RequireFinite(force, "force");
    if (!core_ || isKinematic_)
        return;
    btRigidBody& body = *core_->body;
    const btVector3 amount = bullet::ToBt(force);
    // The first two modes add to a force that Bullet applies over the coming step; the other two
    // change the velocity at once. With mass 2, an amount of 10 and a step of 0.02 s, the speed
    // gained is 0.1 for Force, 0.2 for Acceleration, 5 for Impulse and 10 for VelocityChange.
    switch (mode) {
        case ForceMode::Force:
            body.applyCentralForce(amount);
            break;
        case ForceMode::Acceleration:
            body.applyCentralForce(amount * mass_);
            break;
        case ForceMode::Impulse:
            body.setLinearVelocity(body.getLinearVelocity() + amount / mass_);
            break;
        case ForceMode::VelocityChange:
            body.setLinearVelocity(body.getLinearVelocity() + amount);
            break;
    }
    body.activate(true);
}

void Rigidbody::AddExplosionForce(float explosionForce, Vector3 explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    RequireFinite(explosionPosition, "explosion position");
    if (!std::isfinite(explosionForce) || !std::isfinite(upwardsModifier))
        throw std::invalid_argument("Rigidbody explosion force and modifier must be finite");
    if (!std::isfinite(explosionRadius) || explosionRadius < 0)
        throw std::invalid_argument("Rigidbody explosion radius must be finite and not negative");
    if (!core_ || isKinematic_)
        return;
    const Vector3 center = worldCenterOfMass();
    const float distance = Vector3::Distance(center, explosionPosition);
    if (explosionRadius > 0 && distance > explosionRadius)
        return;
    // The push fades linearly to nothing at the radius: at distance 2 of radius 8 it keeps 0.75. A
    // radius of 0 means unlimited reach at full strength.
    const float falloff = explosionRadius > 0 ? 1.0f - distance / explosionRadius : 1.0f;
    // Lowering the source tilts the push upwards. The falloff above still uses the real distance,
    // so the modifier changes only the direction.
    const Vector3 source = explosionPosition - Vector3::up() * upwardsModifier;
    const Vector3 direction = (center - source).Normalized();
    AddForce(direction * (explosionForce * falloff), mode);
}

void Rigidbody::Sleep() {
    if (!core_ || isKinematic_)
        return;
    btRigidBody& body = *core_->body;
    // Velocities and gathered forces are cleared so that the body does not carry on with old
    // motion when something wakes it.
    body.setLinearVelocity(btVector3(0, 0, 0));
    body.setAngularVelocity(btVector3(0, 0, 0));
    body.clearForces();
    body.setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (core_)
        core_->body->activate(true);
}

bool Rigidbody::IsSleeping() const {
    return core_ && core_->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::OnEnable() {
    Join();
}

void Rigidbody::OnDisable() {
    Leave();
}

void Rigidbody::OnDestroy() {
    Leave();
}

void Rigidbody::Join() {
    World* world = gameObject().world();
    // Does nothing when already joined or when the object has no world, so repeated calls are
    // harmless.
    if (world_ || !world)
        return;
    core_ = std::make_unique<RigidbodyCore>();
    // There is no motion state: the two sync methods copy poses by hand. The compound is still
    // empty, and the body enters Bullet's world only in Rebuild.
    btRigidBody::btRigidBodyConstructionInfo info(mass_, nullptr, core_->compound.get());
    core_->body = std::make_unique<btRigidBody>(info);
    btRigidBody& body = *core_->body;
    body.setSleepingThresholds(kLinearSleepSpeed, kAngularSleepSpeed);
    // Otherwise adding the body would give it the Bullet world's own gravity; SyncBeforeStep sets
    // it per body instead.
    body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setWorldTransform(ObjectPose(transform()));
    body.setLinearVelocity(bullet::ToBt(velocity_));
    body.setAngularVelocity(bullet::ToBt(angularVelocity_));
    // Bullet holds the velocities from here on. Leave does not copy them back, so a body that
    // leaves and joins again starts at rest unless a velocity is set in between.
    velocity_ = angularVelocity_ = Vector3::zero();
    core_->lastPosition = transform().position();
    core_->lastRotation = transform().rotation();
    world_ = &PhysicsWorld::Of(*world);
    world_->Add(*this);
}

// Reached from disabling, destroying and the destructor; world_ is null after the first, which
// makes the others do nothing.
void Rigidbody::Leave() {
    if (!world_)
        return;
    RigidbodyCore& core = *core_;
    if (core.inWorld)
        if (BulletScene* scene = world_->scene()) {
            scene->WakeAround(*core.body);
            scene->world().removeRigidBody(core.body.get());
        }
    // The colliders become static, or join another body, at the next step.
    for (const Ref<Collider>& ref : core.colliders)
        if (Collider* collider = ref.Get(); collider && collider->core_) {
            collider->core_->body = nullptr;
            collider->core_->resolved = false;
        }
    // Remove comes last, with world_ and core_ already cleared, because it may destroy the
    // BulletScene when this was the last member. The Bullet body has to be out of the scene by
    // then.
    PhysicsWorld* world = world_;
    world_ = nullptr;
    core_.reset();
    world->Remove(*this);
}

// Needs a joined body, as core_ is not checked. The shape enters the compound only at the next
// Rebuild.
void Rigidbody::AttachCollider(Collider& collider) {
    core_->colliders.emplace_back(collider);
    core_->dirty = true;
}

void Rigidbody::DetachCollider(Collider& collider) {
    if (!core_)
        return;
    RigidbodyCore& core = *core_;
    std::erase_if(core.colliders, [&](const Ref<Collider>& ref) { return ref.Get() == &collider; });
    // The shape goes now: the collider may be about to delete it.
    for (auto it = core.children.begin(); it != core.children.end(); ++it) {
        if (it->collider.Get() != &collider)
            continue;
        // Bullet fills the gap with its last child while the erase below shifts the later ones
        // down, so the two lists may no longer match by index. The dirty mark forces a Rebuild
        // before SyncBeforeStep relies on the indices again.
        core.compound->removeChildShape(it->shape);
        core.children.erase(it);
        break;
    }
    core.dirty = true;
}

// Takes the body out of Bullet's world, gathers the children anew, finds the centre of mass, sets
// the mass properties and adds the body back. Bullet picks the collision group, static or dynamic,
// when a body is added, so a change of mode would not fully register on a body left in place.
void Rigidbody::Rebuild(BulletScene& scene) {
    RigidbodyCore& core = *core_;
    btRigidBody& body = *core.body;
    if (core.inWorld) {
        scene.WakeAround(body);
        scene.world().removeRigidBody(&body);
        core.inWorld = false;
    }
    while (core.compound->getNumChildShapes() > 0)
        core.compound->removeChildShapeByIndex(core.compound->getNumChildShapes() - 1);
    core.children.clear();
    // Dead refs go first because the loop below dereferences each one unchecked.
    std::erase_if(core.colliders, [](const Ref<Collider>& ref) { return !ref; });

    const btTransform objectPose = ObjectPose(transform());
    const btTransform toObject = objectPose.inverse();
    for (const Ref<Collider>& ref : core.colliders) {
        Collider& collider = *ref;
        if (!collider.core_ || !collider.core_->shape)
            continue;
        ColliderCore& shape = *collider.core_;
        if (shape.concave && !isKinematic_) {
            if (!shape.warnedConcave)
                Log::Warning(Format(
                    "The MeshCollider on '{0}' is not convex, so the moving Rigidbody on '{1}' "
                    "leaves it out; make the collider convex or the body kinematic",
                    collider.gameObject().name(), gameObject().name()));
            shape.warnedConcave = true;
            continue;
        }
        // The child's pose is relative to the object for now. With the body's object at (0, 5, 0)
        // and the collider's at (1, 5, 0), both unrotated, and no shape offset, it is (1, 0, 0).
        core.children.push_back({ref, shape.shape.get(),
                                 toObject * ObjectPose(collider.transform()) * shape.offset,
                                 &collider.gameObject() == &gameObject()});
    }

    // The centre of mass: the children's box centres, weighted by the boxes' volumes.
    btVector3 weighted(0, 0, 0);
    btVector3 plain(0, 0, 0);
    btScalar volume = 0;
    for (const RigidbodyCore::Child& child : core.children) {
        btVector3 lo, hi;
        child.shape->getAabb(child.pose, lo, hi);
        const btVector3 size = hi - lo;
        // A box of volume 1 centred at x = 0 and one of volume 3 centred at x = 4 put the centre
        // at 12 / 4 = 3.
        const btScalar childVolume = size.x() * size.y() * size.z();
        weighted += (lo + hi) * btScalar(0.5) * childVolume;
        plain += (lo + hi) * btScalar(0.5);
        volume += childVolume;
    }
    // When every box is flat the weights are all zero, so the plain average stands in; without
    // children the centre is the object's origin.
    if (volume > 0)
        core.centerOfMass = weighted / volume;
    else if (!core.children.empty())
        core.centerOfMass = plain / btScalar(core.children.size());
    else
        core.centerOfMass.setZero();
    // Bullet treats the body's origin as its centre of mass, so the children are shifted to put
    // that centre at the compound's origin.
    const btTransform toCompound = Offset(-core.centerOfMass);
    // Children and compound are filled in the same order, so index i means the same shape in both;
    // SyncBeforeStep depends on this.
    for (RigidbodyCore::Child& child : core.children) {
        child.pose = toCompound * child.pose;
        core.compound->addChildShape(child.pose, child.shape);
    }

    if (isKinematic_) {
        body.setMassProps(0, btVector3(0, 0, 0));
        body.setCollisionFlags(body.getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        body.setLinearVelocity(btVector3(0, 0, 0));
        body.setAngularVelocity(btVector3(0, 0, 0));
        // A kinematic body must not fall asleep, or it would stop following its transform.
        body.forceActivationState(DISABLE_DEACTIVATION);
    } else {
        // Without colliders the body turns like a unit cube.
        btVector3 inertia = btVector3(1, 1, 1) * (mass_ / 6);
        // Needs the shifted children already in the compound, as the inertia is taken about its
        // origin.
        if (!core.children.empty())
            core.compound->calculateLocalInertia(mass_, inertia);
        // Zero mass marks a body static in Bullet, so one that was kinematic carries both flags
        // and has to lose both to move freely again.
        body.setCollisionFlags(body.getCollisionFlags() & ~(btCollisionObject::CF_KINEMATIC_OBJECT |
                                                            btCollisionObject::CF_STATIC_OBJECT));
        body.setMassProps(mass_, inertia);
        // Bullet's ordinary state changes, activate included, do not leave DISABLE_DEACTIVATION;
        // only the forced one does, and without it the body could not sleep again.
        if (body.getActivationState() == DISABLE_DEACTIVATION)
            body.forceActivationState(ACTIVE_TAG);
        body.activate(true);
    }
    body.updateInertiaTensor();
    body.setCollisionShape(core.compound.get());
    // Both poses are set alike so that the rebuild does not look like motion from an older pose.
    const btTransform bodyPose = objectPose * Offset(core.centerOfMass);
    body.setWorldTransform(bodyPose);
    body.setInterpolationWorldTransform(bodyPose);
    // A body without shapes gets an empty collision mask: it still falls and moves but touches
    // nothing.
    if (core.children.empty())
        scene.world().addRigidBody(&body, btBroadphaseProxy::DefaultFilter, 0);
    else
        scene.world().addRigidBody(&body);
    core.inWorld = true;
    core.dirty = false;
    core.childrenAt = 0;  // the children's poses are looked at afresh with the new centre
}

void Rigidbody::SyncBeforeStep(BulletScene& scene) {
    if (core_->dirty)
        Rebuild(scene);
    RigidbodyCore& core = *core_;
    btRigidBody& body = *core.body;
    Transform& t = transform();
    bool moved = false;
    // Pending moves go into the transform first, so the child poses and the body pose below are
    // worked out from the new place.
    if (core.movePosition) {
        t.SetPosition(*core.movePosition);
        core.movePosition.reset();
        moved = true;
    }
    if (core.moveRotation) {
        t.SetRotation(*core.moveRotation);
        core.moveRotation.reset();
        moved = true;
    }
    // Worked out only when something needs it: a body at rest with nothing moved asks nothing.
    std::optional<btTransform> objectPose;
    auto placed = [&]() -> const btTransform& {
        if (!objectPose)
            objectPose = ObjectPose(t);
        return *objectPose;
    };

    // Colliders on descendants follow their own objects within the body; one whose way up has
    // not moved since the last look keeps its pose.
    const uint64_t childrenAt = core.childrenAt;
    core.childrenAt = t.moveStamp();
    std::optional<btTransform> toCompound;
    for (size_t i = 0; i < core.children.size(); ++i) {
        RigidbodyCore::Child& child = core.children[i];
        Collider* collider = child.collider.Get();
        if (child.onOwnObject || !collider || !collider->core_ ||
            collider->transform().UnmovedSince(childrenAt))
            continue;
        if (!toCompound)
            toCompound = Offset(-core.centerOfMass) * placed().inverse();
        const btTransform pose =
            *toCompound * ObjectPose(collider->transform()) * collider->core_->offset;
        // Updating a child makes Bullet recompute the compound's bounds, so equal poses are
        // skipped. The centre of mass and inertia stay as they were until the next Rebuild.
        if (!(pose == child.pose)) {
            child.pose = pose;
            core.compound->updateChildTransform(static_cast<int>(i), pose);
        }
    }

    if (isKinematic_) {
        // Only the target: Bullet derives the sweep's velocity from the last pose.
        body.setWorldTransform(placed() * Offset(core.centerOfMass));
    } else if (!t.UnmovedSince(core.lastPoseAt) && (moved || !(t.position() == core.lastPosition) ||
                                                    !(t.rotation() == core.lastRotation))) {
        // Reached when the object was moved by something other than the last step's own
        // write-back. Doing this at every step would wake sleeping bodies each time.
        const btTransform bodyPose = placed() * Offset(core.centerOfMass);
        body.setWorldTransform(bodyPose);
        body.setInterpolationWorldTransform(bodyPose);
        body.activate(true);
    }
    // Set before each step, so changes to Physics gravity, useGravity or the mass take effect
    // without a special path.
    body.setGravity(useGravity_ && !isKinematic_ ? bullet::ToBt(Physics::gravity())
                                                 : btVector3(0, 0, 0));
}

void Rigidbody::SyncAfterStep(float seconds) {
    RigidbodyCore& core = *core_;
    btRigidBody& body = *core.body;
    Transform& t = transform();
    // A sleeping body has not moved, so its transform is left alone and does not count as changed.
    if (!isKinematic_ && body.isActive()) {
        const btTransform objectPose = body.getWorldTransform() * Offset(-core.centerOfMass);
        t.SetPosition(bullet::FromBt(objectPose.getOrigin()));
        t.SetRotation(bullet::FromBt(objectPose.getRotation()));
        // Drag 2 over a 0.02 s step keeps 0.96 of the speed. Drag 60 would give -0.2 and reverse
        // the motion, so the factor stops at 0.
        body.setLinearVelocity(body.getLinearVelocity() * std::max(0.0f, 1.0f - drag_ * seconds));
        body.setAngularVelocity(body.getAngularVelocity() *
                                std::max(0.0f, 1.0f - angularDrag_ * seconds));
    }
    // Recorded after the write-back, so the next SyncBeforeStep can tell this step's own result
    // from a move made elsewhere.
    core.lastPosition = t.position();
    core.lastRotation = t.rotation();
    core.lastPoseAt = t.moveStamp();
}

// Puts the body at the transform's pose without giving it a velocity: the interpolation pose moves
// along, so a kinematic body sees no sweep. Recording the pose keeps the next SyncBeforeStep from
// applying the same move again.
void Rigidbody::Teleport() {
    if (!core_)
        return;
    RigidbodyCore& core = *core_;
    const btTransform bodyPose = ObjectPose(transform()) * Offset(core.centerOfMass);
    core.body->setWorldTransform(bodyPose);
    core.body->setInterpolationWorldTransform(bodyPose);
    core.body->activate(true);
    core.lastPosition = transform().position();
    core.lastRotation = transform().rotation();
    core.lastPoseAt = transform().moveStamp();
}

}  // namespace engine
