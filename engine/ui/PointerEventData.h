#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class GameObject;

// What the event system knows about one pointer (the mouse or a finger) from its press to its
// release; handlers receive it with every event. Positions are screen pixels.
struct PointerEventData {
    // The mouse's id; touches use their finger ids.
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    Vector2 position;
    // Movement since the previous event of this pointer.
    Vector2 delta;
    Vector2 pressPosition;

    // The topmost UI element under the pointer now, and at the press.
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    // The element hit at the press.
    Ref<GameObject> rawPointerPress;
    // The element that took the press (the nearest one above the hit with a press or, failing
    // that, a click handler); it gets the release.
    Ref<GameObject> pointerPress;
    // The element that takes the click if the pointer is released over it.
    Ref<GameObject> pointerClick;
    // The element that takes drag events.
    Ref<GameObject> pointerDrag;

    bool dragging = false;
    // Cleared when a drag takes over the press.
    bool eligibleForClick = false;
};

}  // namespace engine
