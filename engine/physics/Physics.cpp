/*
 * Keeps one gravity vector for the whole process and forwards ray queries to the PhysicsWorld of
 * whichever World is current at the call. The overloads taking an origin and a direction build a
 * Ray and go through the Ray overloads. Gravity is only stored here; a Rigidbody reads it in
 * SyncBeforeStep, so no body has to be told of a change.
 */
#include "engine/physics/Physics.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
Vector3 currentGravity{0.0f, -9.81f, 0.0f};
}  // namespace

Vector3 Physics::gravity() {
    return currentGravity;
}

void Physics::SetGravity(Vector3 gravity) {
    // A NaN or infinity here would spread into the velocities and poses of falling bodies; the old
    // gravity stays when this throws.
    if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z))
        throw std::invalid_argument("gravity must be finite");
    currentGravity = gravity;
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                           QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(World::Current()).Raycast(ray, maxDistance, layerMask, triggers);
}

std::optional<RaycastHit> Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                           int layerMask, QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Of(World::Current()).RaycastAll(ray, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

}  // namespace engine
