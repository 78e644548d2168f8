#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class World;

// Finds the UI elements under a screen point: graphics that are raycast targets, enabled, on
// active objects, inside their rectangles, inside every RectMask2D above them and below no
// canvas group that lets raycasts through. Root canvases are tested from the highest sorting
// order down; within a canvas, later siblings and children draw over earlier ones and their
// parents. Queries read the list that the drawing uses (CanvasWalk), walked again only when
// the scene changed since.
class UIRaycaster {
public:
    UIRaycaster() = delete;

    // Topmost first.
    static std::vector<RaycastResult> RaycastAll(World& world, Vector2 screenPoint);
    // The topmost hit; invalid when nothing is there.
    static RaycastResult Raycast(World& world, Vector2 screenPoint);
};

}  // namespace engine
