/*
 * Keeps the colliders and bodies that joined a world, steps them through Bullet and answers ray
 * queries. The first member to join creates the BulletScene and registers for steps; the last to
 * leave undoes both. A step pushes collider and body state into Bullet, simulates, then pulls the
 * results back. Ray queries do not use the scene: CastAll asks each collider in turn, and the two
 * public queries differ only in what they do with the hits.
 */
#include "engine/physics/PhysicsWorld.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/BulletScene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {

// Layer 3 passes mask 8, as 8 >> 3 leaves the low bit set. Layers outside 0 to 31 match no mask,
// since shifting by them would be undefined.
bool InMask(const GameObject& object, int layerMask) {
    if (object.layer < 0 || object.layer > 31)
        return false;
    return (static_cast<unsigned>(layerMask) >> object.layer) & 1u;
}

}  // namespace

PhysicsWorld& PhysicsWorld::Of(World& world) {
    return world.Service<PhysicsWorld>();
}

PhysicsWorld::PhysicsWorld(World& world) : world_(&world) {}

// Defined here because deleting scene_ needs the complete BulletScene, which the header only
// declares.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Add(Collider& collider) {
    colliders_.emplace_back(collider);
    Joined();
}

void PhysicsWorld::Remove(Collider& collider) {
    std::erase_if(colliders_, [&](const Ref<Collider>& ref) { return ref.Get() == &collider; });
    Left();
}

void PhysicsWorld::Add(Rigidbody& body) {
    bodies_.emplace_back(body);
    Joined();
}

void PhysicsWorld::Remove(Rigidbody& body) {
    std::erase_if(bodies_, [&](const Ref<Rigidbody>& ref) { return ref.Get() == &body; });
    Left();
}

void PhysicsWorld::Joined() {
    if (scene_)
        return;
    scene_ = std::make_unique<BulletScene>();
    world_->AddSystem(*this);
}

void PhysicsWorld::Left() {
    if (!scene_ || !colliders_.empty() || !bodies_.empty())
        return;
    // Every member removed itself from Bullet on leaving.
    scene_.reset();
    world_->RemoveSystem(*this);
}

void PhysicsWorld::StepPhysics(double fixedSeconds) {
    // Written as a negation so that a NaN step is turned away too.
    if (!scene_ || !(fixedSeconds > 0))
        return;
    // Colliders go before bodies: one attached or detached here marks its body dirty, and the
    // body's own sync then rebuilds it in time for this step.
    for (const Ref<Collider>& ref : colliders_)
        if (Collider* collider = ref.Get())
            collider->SyncPhysics(*scene_);
    for (const Ref<Rigidbody>& ref : bodies_)
        if (Rigidbody* body = ref.Get())
            body->SyncBeforeStep(*scene_);
    const auto step = static_cast<btScalar>(fixedSeconds);
    // With zero substeps allowed, Bullet advances once by exactly this step instead of saving up
    // time and interpolating.
    scene_->world().stepSimulation(step, 0, step);
    for (const Ref<Rigidbody>& ref : bodies_)
        if (Rigidbody* body = ref.Get())
            body->SyncAfterStep(step);
}

bool PhysicsWorld::IsCastable(const Ray& ray, float maxDistance) {
    const Vector3 o = ray.origin;
    const Vector3 d = ray.direction;
    // A unit direction has squared length 1 and a zero one 0, so 0.5 tells them apart despite
    // rounding. Infinite distances pass; NaN fails the comparison.
    return std::isfinite(o.x) && std::isfinite(o.y) && std::isfinite(o.z) && std::isfinite(d.x) &&
           std::isfinite(d.y) && std::isfinite(d.z) && d.SqrMagnitude() > 0.5f && maxDistance >= 0;
}

template <class Visit>
void PhysicsWorld::CastAll(const Ray& ray, float maxDistance, int layerMask,
                           QueryTriggerInteraction triggers, Visit visit) const {
    const Ray unit(ray.origin, ray.direction);
    if (!IsCastable(unit, maxDistance))
        return;
    for (const Ref<Collider>& ref : colliders_) {
        Collider* collider = ref.Get();
        if (!collider || !InMask(collider->gameObject(), layerMask))
            continue;
        if (collider->isTrigger() && triggers == QueryTriggerInteraction::Ignore)
            continue;
        RaycastHit hit;
        if (!collider->CastRay(unit, maxDistance, hit))
            continue;
        hit.collider = collider;
        visit(hit);
    }
}

std::optional<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                                QueryTriggerInteraction triggers) const {
    std::optional<RaycastHit> nearest;
    // Ties go to the collider that joined first.
    CastAll(ray, maxDistance, layerMask, triggers, [&](const RaycastHit& hit) {
        if (!nearest || hit.distance < nearest->distance)
            nearest = hit;
    });
    return nearest;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                                 QueryTriggerInteraction triggers) const {
    std::vector<RaycastHit> hits;
    CastAll(ray, maxDistance, layerMask, triggers,
            [&](const RaycastHit& hit) { hits.push_back(hit); });
    // The stable sort keeps colliders at equal distance in the order they joined, matching the tie
    // rule in Raycast.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace engine
