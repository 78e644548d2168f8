#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerDownHandler.h"
#include "engine/ui/IPointerUpHandler.h"

namespace engine {

// The base of UI controls: whether the player can use it, and a colour tint on its target
// graphic that shows it normal, pressed or disabled.
class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class SelectionState { Normal, Pressed, Disabled };

    struct ColorBlock {
        Color normalColor = Color::white();
        Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
        Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
        float colorMultiplier = 1.0f;
    };

    bool interactable = true;
    // Tinted by the state; the graphic on the same object when left empty.
    Ref<Graphic> targetGraphic;
    ColorBlock colors;

    // Interactable itself and allowed by the canvas groups above it.
    bool IsInteractable() const;
    // Some pointer went down on it and has not been released.
    bool IsPressed() const { return !pressedBy_.empty(); }
    SelectionState currentSelectionState() const;

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;

protected:
    Selectable() = default;
    // Settings are copied; a press in progress is not.
    Selectable(const Selectable& other)
        : Behaviour(other),
          interactable(other.interactable),
          targetGraphic(other.targetGraphic),
          colors(other.colors) {}

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Follows changes of `interactable` and of the canvas groups.
    void LateUpdate() override;

    void ApplyTint();

private:
    std::vector<int> pressedBy_;
};

}  // namespace engine
