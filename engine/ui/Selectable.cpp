/*
 * Derives a state from the interactable flag, the canvas groups and the set of pointers holding
 * the control down, then pushes the matching colour to the target graphic. Pointer events edit
 * that set and retint at once, while LateUpdate retints every frame.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

namespace engine {

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

Selectable::SelectionState Selectable::currentSelectionState() const {
    // Disabled wins over a held pointer. The pointer stays recorded, so the control shows pressed
    // again if it becomes interactable before release.
    if (!IsInteractable())
        return SelectionState::Disabled;
    return IsPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::Awake() {
    if (!targetGraphic)
        targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    ApplyTint();
}

void Selectable::OnDisable() {
    // A press must not survive disabling, or the control could come back looking held.
    pressedBy_.clear();
    if (Graphic* graphic = targetGraphic.Get())
        graphic->SetTint(Color::white());
}

void Selectable::LateUpdate() {
    ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& eventData) {
    // Each pointer id is stored once, so one release ends its press. With pointers 0 and 1 down,
    // releasing 0 leaves the control pressed.
    if (std::find(pressedBy_.begin(), pressedBy_.end(), eventData.pointerId) == pressedBy_.end())
        pressedBy_.push_back(eventData.pointerId);
    ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& eventData) {
    std::erase(pressedBy_, eventData.pointerId);
    ApplyTint();
}

void Selectable::ApplyTint() {
    Graphic* graphic = targetGraphic.Get();
    if (!graphic)
        return;
    Color tint = colors.normalColor;
    switch (currentSelectionState()) {
        case SelectionState::Pressed:
            tint = colors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = colors.disabledColor;
            break;
        case SelectionState::Normal:
            break;
    }
    graphic->SetTint(tint * colors.colorMultiplier);
}

}  // namespace engine
