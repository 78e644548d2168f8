/*
 * Funnels clicks and both setters into Set, which asks the group for permission, stores the value,
 * updates the check graphic, turns the other members off and raises the event last. Group
 * membership follows enabling: OnEnable registers and OnDisable unregisters, while the group
 * reference itself is kept.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/ToggleGroup.h"

namespace engine {

void Toggle::SetIsOn(bool value) {
    Set(value, true);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    Set(value, false);
}

void Toggle::Set(bool value, bool notify) {
    // Setting the current value raises nothing, which also ends repeated calls from handlers.
    if (value == isOn_)
        return;
    ToggleGroup* g = group_.Get();
    const bool grouped = g && g->isActiveAndEnabled() && isActiveAndEnabled();
    if (grouped && !value && !g->allowSwitchOff) {
        bool otherOn = false;
        for (Toggle* member : g->ActiveToggles())
            otherOn = otherOn || member != this;
        if (!otherOn)
            return;
    }
    // Stored before the group is told: the others may then switch off, because they find this
    // toggle on.
    isOn_ = value;
    ShowGraphic();
    // The flag travels along, so a silent switch-on silences the other members too.
    if (grouped && value)
        g->NotifyToggleOn(*this, notify);
    if (notify)
        onValueChanged.Raise(isOn_);
}

void Toggle::SetGroup(ToggleGroup* newGroup) {
    ToggleGroup* old = group_.Get();
    if (old == newGroup)
        return;
    if (old)
        old->UnregisterToggle(*this);
    group_ = newGroup;
    // An inactive toggle only remembers the group and registers when enabled.
    if (!newGroup || !isActiveAndEnabled())
        return;
    newGroup->RegisterToggle(*this);
    if (isOn_ && newGroup->isActiveAndEnabled())
        newGroup->NotifyToggleOn(*this);
}

void Toggle::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (IsInteractable() && isActiveAndEnabled())
        SetIsOn(!isOn_);
}

void Toggle::Awake() {
    Selectable::Awake();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (ToggleGroup* g = group_.Get())
        g->RegisterToggle(*this);
    ShowGraphic();
}

void Toggle::OnDisable() {
    if (ToggleGroup* g = group_.Get())
        g->UnregisterToggle(*this);
    Selectable::OnDisable();
}

void Toggle::LateUpdate() {
    Selectable::LateUpdate();
    ShowGraphic();
}

void Toggle::ShowGraphic() {
    if (Graphic* check = graphic.Get())
        check->SetEnabled(isOn_);
}

}  // namespace engine
