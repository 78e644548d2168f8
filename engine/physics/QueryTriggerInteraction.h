#pragma once

namespace engine {

// Whether a ray cast reports trigger colliders. Triggers are hit unless a query says Ignore,
// so a trigger volume can be tapped like any other collider.
enum class QueryTriggerInteraction {
    Collide,
    Ignore,
};

}  // namespace engine
