/*
 * Asks the current event system about the pointer first, then about each touch, and stops at the
 * first hit.
 */
#include "base/tools/InputUtils.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace BaseModule::Tools {

bool InputUtils::IsPointerUnderUI() {
    const engine::EventSystem* events = engine::EventSystem::current();
    if (!events)
        return false;
    if (events->IsPointerOverGameObject())
        return true;
    // Fingers are asked for one by one, by their own id.
    for (const engine::Touch& touch : engine::Input::touches())
        if (events->IsPointerOverGameObject(touch.fingerId))
            return true;
    return false;
}

}  // namespace BaseModule::Tools
