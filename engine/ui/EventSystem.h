#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

// Turns the mouse and touches into UI events, once per frame in its Update. One runs per world;
// a second one enabled in the same world stays idle and says so.
//
// The pointer hits the topmost UI element under it or, with none there, the nearest 3D collider
// seen through the main camera; that object stands for the hit in what follows. (A 3D object
// that wants only the moment it is pressed takes it from ColliderPress instead; its header says
// which road serves what.)
//
// A pointer's press goes to the nearest element at or above the topmost hit that takes presses
// (IPointerDownHandler); its release goes to that same element (IPointerUpHandler). A click
// (IPointerClickHandler) goes to the nearest element above the hit that takes clicks when it is
// the same at the press and at the release. Moving a pressed pointer at least
// pixelDragThreshold from where it went down starts a drag of the nearest element that takes
// drags: begin, then a drag event per move, then an end at the release. Once a drag starts, an
// element other than the dragged one loses the press (it gets its release) and the click. Every
// event goes to all active, enabled components of the receiving object that implement its
// handler.
//
// In a frame with touches only the touches count (the mouse that the first finger drives
// would repeat them); each finger is its own pointer. A touch that the system cancels, or that
// vanishes, is released without a click.
class EventSystem : public Behaviour {
public:
    EventSystem() = default;
    // Settings are copied; pointers in progress are not.
    EventSystem(const EventSystem& other)
        : Behaviour(other),
          pixelDragThreshold(other.pixelDragThreshold),
          raycastPhysics(other.raycastPhysics),
          physicsEventMask(other.physicsEventMask) {}

    // The running event system of the current world, or nullptr.
    static EventSystem* current();

    // Screen pixels a pressed pointer must move before a drag starts.
    int pixelDragThreshold = 10;
    // Whether pointers that miss the UI look for colliders, and on which layers.
    bool raycastPhysics = true;
    int physicsEventMask = ~0;

    // Whether the mouse pointer is over a UI element (colliders do not count).
    bool IsPointerOverGameObject() const;
    // The same for the finger with this id (the mouse for PointerEventData::kMousePointerId);
    // false for a finger that is not on the screen.
    bool IsPointerOverGameObject(int pointerId) const;

    // The UI elements of this world under a screen point, topmost first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPoint) const;
    // The topmost one; invalid when there is none.
    RaycastResult Raycast(Vector2 screenPoint) const;

    // The state of a pointer between its press and its release.
    std::optional<PointerEventData> pointerData(int pointerId) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool Running() const;
    // The UI element under the point, else the collider.
    RaycastResult PointerHit(Vector2 screenPoint) const;
    void ProcessTouches();
    void ProcessMouse();
    void Press(int pointerId, Vector2 position);
    void Move(int pointerId, Vector2 position);
    void Release(int pointerId, bool click);

    std::map<int, PointerEventData> pointers_;
};

}  // namespace engine
