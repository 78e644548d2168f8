#include "engine/ui/Button.h"

namespace engine {

void Button::Press() {
    if (interactable && isActiveAndEnabled())
        onClick.Raise();
}

}  // namespace engine
