#pragma once

#include <limits>
#include <optional>
#include <vector>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// The 3D physics queries and settings of the current world.
class Physics {
public:
    // Every layer: the default for queries.
    static constexpr int kAllLayers = ~0;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // Shared by every world; (0, -9.81, 0) unless changed.
    static Vector3 gravity();
    static void SetGravity(Vector3 gravity);

    // The nearest collider along the ray within `maxDistance`, among those whose object's
    // layer is in `layerMask`. Boxes, spheres and convex hulls that contain the origin are not
    // hit; a triangle mesh is hit on either face. A zero direction hits nothing.
    static std::optional<RaycastHit> Raycast(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::optional<RaycastHit> Raycast(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    // Every collider along the ray, one hit each, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = kInfinity,
        int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
};

}  // namespace engine
