#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Graphic;

// One element under a screen point: a UI graphic or, for the event system's presses, a 3D
// collider.
struct RaycastResult {
    Ref<GameObject> gameObject;
    // Empty for a collider.
    Ref<Graphic> graphic;
    // The sorting order of the root canvas it draws in.
    int sortingOrder = 0;
    // Its place in its canvas's drawing order: larger draws later, over smaller.
    int depth = 0;
    Vector2 screenPosition;
    // For a collider: where the camera's ray met it, and how far from the camera.
    Vector3 worldPosition;
    float distance = 0.0f;

    bool IsValid() const { return !gameObject.IsEmpty(); }
};

}  // namespace engine
