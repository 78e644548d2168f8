#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/IPointerClickHandler.h"
#include "engine/ui/Selectable.h"

namespace engine {

class ToggleGroup;

// An on/off switch that a click flips. In a group at most one member is on; a group that does
// not allow switching off keeps its last toggle on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    Toggle() = default;
    Toggle(const Toggle&) = default;

    // Shown (enabled) exactly while the toggle is on, such as a check mark.
    Ref<Graphic> graphic;
    // Raised with the new value after every change made through SetIsOn.
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Switching on turns the other members of the group off (each raising its event);
    // switching off the only member that is on of a group that does not allow it is refused.
    void SetIsOn(bool value);
    // The same without raising onValueChanged on this toggle.
    void SetIsOnWithoutNotify(bool value);

    ToggleGroup* group() const { return group_.Get(); }
    // Joins `group` (leaving the previous one); nullptr leaves. A toggle that is on and joins
    // an active group turns the group's others off.
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(const PointerEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // Also keeps a graphic assigned after creation in step.
    void LateUpdate() override;

private:
    friend class ToggleGroup;

    void Set(bool value, bool notify);
    void ShowGraphic();

    bool isOn_ = false;
    Ref<ToggleGroup> group_;
};

}  // namespace engine
