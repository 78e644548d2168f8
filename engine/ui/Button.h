#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace engine {

// A clickable UI element. The event system calls Press when a click lands on it; code may too.
class Button : public Behaviour {
public:
    Event<> onClick;
    bool interactable = true;

    // A click counts only while the button is interactable, enabled and on an active object.
    void Press();
};

}  // namespace engine
