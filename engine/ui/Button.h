#pragma once

#include "engine/core/Event.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A clickable UI element. The event system calls Press when a click lands on it; code may too.
class Button : public Selectable, public IPointerClickHandler {
public:
    Button() = default;
    Button(const Button&) = default;

    Event<> onClick;
    // Every click that counts, of any button, before the button's own listeners: what a whole
    // game hangs on every click (a sound).
    static inline Event<> onAnyClick;

    // A click counts only while the button is interactable (also by its canvas groups), enabled
    // and on an active object.
    void Press();

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
