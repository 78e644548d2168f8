/*
 * Pointer clicks and direct calls share Press, so one check guards both events.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (IsInteractable() && isActiveAndEnabled()) {
        onAnyClick.Raise();
        onClick.Raise();
    }
}

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    Press();
}

}  // namespace engine
