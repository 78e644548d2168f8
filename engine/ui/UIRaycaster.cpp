/*
 * Both queries go to the world's CanvasWalk: RaycastAll has it fill a list, Raycast passes on its
 * single result.
 */
#include "engine/ui/UIRaycaster.h"

#include "engine/ui/CanvasWalk.h"

namespace engine {

std::vector<RaycastResult> UIRaycaster::RaycastAll(World& world, Vector2 screenPoint) {
    std::vector<RaycastResult> all;
    CanvasWalk::Of(world).RaycastAll(screenPoint, all);
    return all;
}

RaycastResult UIRaycaster::Raycast(World& world, Vector2 screenPoint) {
    return CanvasWalk::Of(world).Raycast(screenPoint);
}

}  // namespace engine
