#pragma once

namespace engine {

class World;

// Delivers presses of the primary pointer to 3D colliders (IColliderPressHandler). The frame
// loop calls it once per frame; nothing else needs to.
//
// A press reaches a 3D collider by one of two roads, each serving its own kind of receiver:
// - this one, for IColliderPressHandler: the moment the primary pointer goes down, before the
//   frame's Update, on every layer and trigger colliders included. The kitchen's objects (the
//   topping dispensers, the plane that deselects) act on the press alone and need no release,
//   click or drag.
// - the EventSystem's physics ray (its raycastPhysics), for the pointer handlers (down, up,
//   click, drag) of an object with a collider: every finger, in the EventSystem's Update, on
//   the layers of its physicsEventMask.
// A receiver implements the one it needs; the game has none that implements both.
class ColliderPress {
public:
    ColliderPress() = delete;

    // In a frame in which mouse button 0 went down: casts a ray from the main camera through the
    // pointer against the world's physics and hands the nearest hit to the handlers at or above
    // the hit collider's object. A pointer over the UI presses nothing in the kitchen behind it.
    static void Dispatch(World& world);
};

}  // namespace engine
