#pragma once

#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

// What the bot reads of the scene to find where to touch: where UI elements lie on the screen
// and where the camera shows kitchen objects. Reading only.
class SceneProbe {
public:
    SceneProbe() = delete;

    // The centre of an element shown on screen when a tap there reaches it (nothing covers
    // it); nothing for a missing, hidden or covered element.
    static std::optional<engine::Vector2> TapPoint(const engine::Component* element);
    // The same for a button that also takes clicks now.
    static std::optional<engine::Vector2> ButtonPoint(const engine::Component* button);

    // Where the main camera shows `world`, when that is on the screen and not under the UI.
    static std::optional<engine::Vector2> KitchenPoint(engine::Vector3 world);
    // The first of `spots` (world points) where a tap reaches `object` through the camera.
    static std::optional<engine::Vector2> ObjectPoint(const engine::GameObject& object,
                                                      const std::vector<engine::Vector3>& spots);
    // A point of the screen that only the kitchen is under.
    static std::optional<engine::Vector2> FreeKitchenPoint();

    static bool OverUi(engine::Vector2 screen);
};
