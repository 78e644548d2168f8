/*
 * Connects a collider component to the physics world and keeps its Bullet side in step with the
 * game object. Join creates the core and registers with the world, and Leave undoes both, so core_
 * and world_ are set and cleared together. The setters and object moves do not touch Bullet;
 * SyncPhysics later compares the current state with what the core remembers. It then detaches,
 * rebuilds the shape if needed and attaches again, either to a rigid body or as a static object.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/ColliderCore.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::Collider(const Collider& other)
    : Component(other), enabled_(other.enabled_), isTrigger_(other.isTrigger_) {}

// Leave returns at once when world_ is null, so it does no harm that OnDisable or OnDestroy may
// have run it already.
Collider::~Collider() {
    Leave();
}

void Collider::SetEnabled(bool enabled) {
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    if (!isActiveAndEnabled())
        return;
    if (enabled)
        Join();
    else
        Leave();
}

void Collider::SetIsTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
}

// A body that is inactive or disabled is passed over and the search goes on to the parent, so an
// ancestor further up can still claim the collider.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* object = &gameObject(); object; object = object->parent())
        if (Rigidbody* body = object->GetComponent<Rigidbody>(); body && body->isActiveAndEnabled())
            return body;
    return nullptr;
}

std::optional<RaycastHit> Collider::Raycast(const Ray& ray, float maxDistance) {
    if (!world_)
        return std::nullopt;
    const Ray unit(ray.origin, ray.direction);
    if (!PhysicsWorld::IsCastable(unit, maxDistance))
        return std::nullopt;
    RaycastHit hit;
    if (!CastRay(unit, maxDistance, hit))
        return std::nullopt;
    hit.collider = this;
    return hit;
}

void Collider::OnEnable() {
    if (enabled_)
        Join();
}

void Collider::OnDisable() {
    Leave();
}

void Collider::OnDestroy() {
    Leave();
}

void Collider::Join() {
    World* world = gameObject().world();
    if (world_ || !world)
        return;
    core_ = std::make_unique<ColliderCore>();
    world_ = &PhysicsWorld::Of(*world);
    world_->Add(*this);
}

void Collider::Leave() {
    if (!world_)
        return;
    // Detach works on core_, so it has to run before the reset below.
    if (BulletScene* scene = world_->scene())
        Detach(*scene);
    PhysicsWorld* world = world_;
    world_ = nullptr;
    core_.reset();
    world->Remove(*this);
}

void Collider::SyncPhysics(BulletScene& scene) {
    ColliderCore& core = *core_;
    // Nothing on the way up has moved since the last sync: the scale and pose are as they were.
    const bool unmoved = transform().UnmovedSince(core.syncedAt);
    core.syncedAt = transform().moveStamp();
    const Vector3 scale = unmoved ? core.builtScale : transform().lossyScale();
    // The checks run from cheap to costly, and ShapeOutdated is asked last because it may have to
    // build new geometry.
    const bool outdated =
        !core.built || shapeChanged_ || !(scale == core.builtScale) || ShapeOutdated(core);
    Rigidbody* body = attachedRigidbody();
    const bool simulated = !isTrigger_;
    if (outdated || !core.resolved || body != core.resolvedBody.Get() ||
        simulated != core.simulated) {
        // The static object or the body still uses the old shape, so it is detached before the
        // shape is freed.
        Detach(scene);
        if (outdated) {
            core.shape.reset();
            core.shapeSource.reset();
            // BuildShape may leave the offset and the concave flag untouched, so values from an
            // earlier shape are cleared first.
            core.offset.setIdentity();
            core.concave = false;
            BuildShape(core, scale);
            core.built = true;
            core.builtScale = scale;
            shapeChanged_ = false;
        }
        core.resolved = true;
        core.resolvedBody = body;
        core.simulated = simulated;
        if (simulated && core.shape)
            Attach(scene, body);
        return;
    }
    if (core.inWorld && !unmoved) {
        // A static collider that was moved is put where its object now stands.
        const btTransform pose =
            bullet::Pose(transform().position(), transform().rotation()) * core.offset;
        // A move that ends in the same pose, such as there and back between two syncs, wakes
        // nothing.
        if (!(pose == core.staticPose)) {
            // Woken at the old place, bodies that rested on the collider can fall; the second
            // call, after the move, reaches those it now touches.
            scene.WakeAround(*core.staticObject);
            core.staticPose = pose;
            core.staticObject->setWorldTransform(pose);
            scene.world().updateSingleAabb(core.staticObject.get());
            scene.WakeAround(*core.staticObject);
        }
    }
}

void Collider::Attach(BulletScene& scene, Rigidbody* body) {
    ColliderCore& core = *core_;
    if (body) {
        core.body = body;
        body->AttachCollider(*this);
        return;
    }
    if (!core.staticObject)
        core.staticObject = std::make_unique<btCollisionObject>();
    core.staticObject->setCollisionShape(core.shape.get());
    core.staticObject->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
    core.staticPose = bullet::Pose(transform().position(), transform().rotation()) * core.offset;
    core.staticObject->setWorldTransform(core.staticPose);
    // The mask has every bit but the static one, so static colliders are not paired with each
    // other.
    scene.world().addCollisionObject(
        core.staticObject.get(), btBroadphaseProxy::StaticFilter,
        btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
    core.inWorld = true;
}

void Collider::Detach(BulletScene& scene) {
    ColliderCore& core = *core_;
    if (core.inWorld) {
        scene.WakeAround(*core.staticObject);
        scene.world().removeCollisionObject(core.staticObject.get());
        core.inWorld = false;
    }
    if (Rigidbody* body = core.body.Get())
        body->DetachCollider(*this);
    core.body = nullptr;
}

}  // namespace engine
