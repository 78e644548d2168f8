/*
 * Turns UI elements and world points into screen points that a tap can use, or nothing when no
 * such point is found. UI elements go through TapPoint, which ButtonPoint calls after its own
 * checks; world points go through KitchenPoint, which ObjectPoint calls for each candidate before
 * it casts a physics ray. No state is kept between calls, so an answer holds only for the scene as
 * it is at that moment.
 */
#include "pancake/autoplay/SceneProbe.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

using engine::Vector2;

// Without a current event system no point counts as covered.
bool SceneProbe::OverUi(Vector2 screen) {
    const engine::EventSystem* events = engine::EventSystem::current();
    return events && events->Raycast(screen).graphic;
}

std::optional<Vector2> SceneProbe::TapPoint(const engine::Component* element) {
    if (!element || !element->gameObject().activeInHierarchy())
        return std::nullopt;
    const auto* rect = element->gameObject().GetComponent<engine::RectTransform>();
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!rect || !events)
        return std::nullopt;
    const Vector2 centre = rect->worldRect().center();
    const engine::RaycastResult hit = events->Raycast(centre);
    const engine::GameObject* object = hit.gameObject.Get();
    // A hit on a child, such as a label inside a button, still counts as the element. Only the
    // centre is tried, so an element covered there gives nothing even when its edges are free.
    if (!object || !object->transform().IsChildOf(element->transform()))
        return std::nullopt;
    return centre;
}

std::optional<Vector2> SceneProbe::ButtonPoint(const engine::Component* button) {
    // The cast gives null both for a null button and for a component that is not a Selectable, so
    // one test handles the two.
    const auto* selectable = dynamic_cast<const engine::Selectable*>(button);
    if (!selectable || !selectable->IsInteractable() || !selectable->enabled())
        return std::nullopt;
    return TapPoint(button);
}

std::optional<Vector2> SceneProbe::KitchenPoint(engine::Vector3 world) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return std::nullopt;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    const Vector2 at{screen.x, screen.y};
    // A point behind the camera can still get x and y inside the screen, hence the depth test. The
    // upper bounds are exclusive: on a screen 1080 wide, x may be 0 but not 1080.
    if (screen.z <= 0 || at.x < 0 || at.y < 0 || at.x >= engine::Screen::width() ||
        at.y >= engine::Screen::height() || OverUi(at))
        return std::nullopt;
    return at;
}

std::optional<Vector2> SceneProbe::ObjectPoint(const engine::GameObject& object,
                                               const std::vector<engine::Vector3>& spots) {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera)
        return std::nullopt;
    // The order of the spots is the order of preference. KitchenPoint rules out only the UI, so
    // the ray is needed to find a spot where no other collider stands in front of the object.
    for (const engine::Vector3& spot : spots) {
        const auto at = KitchenPoint(spot);
        if (!at)
            continue;
        const auto hit = engine::Physics::Raycast(camera->ScreenPointToRay({at->x, at->y, 0}));
        const engine::Collider* collider = hit ? hit->collider.Get() : nullptr;
        if (collider && collider->transform().IsChildOf(object.transform()))
            return at;
    }
    return std::nullopt;
}

std::optional<Vector2> SceneProbe::FreeKitchenPoint() {
    // Down the middle of the screen first, where the pan is, then towards the edges.
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    // Each row is tried across before the next one: on a 1000 by 2000 screen the first points are
    // (500, 1000) and (300, 1000), and the second row starts at (500, 800).
    for (float fy : {0.5f, 0.4f, 0.6f, 0.3f, 0.7f, 0.2f, 0.8f})
        for (float fx : {0.5f, 0.3f, 0.7f, 0.1f, 0.9f})
            if (!OverUi({w * fx, h * fy}))
                return Vector2{w * fx, h * fy};
    return std::nullopt;
}
