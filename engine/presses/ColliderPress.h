#pragma once

namespace engine {

class World;

// Delivers presses of the primary pointer to 3D colliders (IColliderPressHandler). The frame
// loop calls it once per frame; nothing else needs to.
class ColliderPress {
public:
    ColliderPress() = delete;

    // In a frame in which mouse button 0 went down: casts a ray from the main camera through the
    // pointer against the world's physics and hands the nearest hit to the handlers at or above
    // the hit collider's object. A pointer over the UI presses nothing in the kitchen behind it.
    static void Dispatch(World& world);
};

}  // namespace engine
