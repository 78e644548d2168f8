#pragma once

#include "engine/physics/RaycastHit.h"

namespace engine {

// The primary pointer went down over this object's collider (or a collider below it that has no
// handler of its own), seen through the main camera with no UI element under the pointer.
// Delivered once per press, after the frame's input and physics and before its Update, to every
// active, enabled component of the object that implements it.
class IColliderPressHandler {
public:
    // Defined beside the dispatch, so a program with a handler links the system that calls it.
    virtual ~IColliderPressHandler();
    virtual void OnColliderPress(const RaycastHit& hit) = 0;
};

}  // namespace engine
