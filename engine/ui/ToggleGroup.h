#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on. Toggles join through Toggle::SetGroup (or by having the
// group set when they are enabled).
class ToggleGroup : public Behaviour {
public:
    ToggleGroup() = default;
    // A copy starts without members: its toggles join it when they are enabled.
    ToggleGroup(const ToggleGroup& other)
        : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

    // Whether every toggle of the group may be off at once.
    bool allowSwitchOff = false;

    bool AnyTogglesOn() const;
    // The members that are on, in joining order.
    std::vector<Toggle*> ActiveToggles() const;
    // The members that are enabled on active objects, in joining order.
    std::vector<Toggle*> toggles() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Turns every member but `toggle` off; `toggle` must be a member.
    void NotifyToggleOn(Toggle& toggle, bool sendCallback = true);
    // Leaves exactly one member on when switching off is not allowed and any member exists,
    // and never more than one: the first one that is on wins, else the first member.
    void EnsureValidState();

    void RegisterToggle(Toggle& toggle);
    void UnregisterToggle(Toggle& toggle);

protected:
    void Start() override;

private:
    std::vector<Ref<Toggle>> members_;
};

}  // namespace engine
