/*
 * Holds handles to the member toggles and enforces the one-on rule by calling back into
 * Toggle::Set. A toggle that goes on calls NotifyToggleOn, which switches the others off. Queries
 * skip members that are disabled or on inactive objects.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::RegisterToggle(Toggle& toggle) {
    // Handles whose toggle is gone are dropped here, so the list doesn't grow with dead entries.
    std::erase_if(members_, [](const Ref<Toggle>& t) { return !t; });
    if (std::find(members_.begin(), members_.end(), &toggle) == members_.end())
        members_.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
    std::erase_if(members_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::toggles() const {
    std::vector<Toggle*> out;
    for (const Ref<Toggle>& ref : members_)
        if (Toggle* t = ref.Get(); t && t->isActiveAndEnabled())
            out.push_back(t);
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : toggles())
        if (t->isOn())
            out.push_back(t);
    return out;
}

bool ToggleGroup::AnyTogglesOn() const {
    return !ActiveToggles().empty();
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
    // Checked before anything changes, so a stranger can't switch the members off.
    if (std::find(members_.begin(), members_.end(), &toggle) == members_.end())
        throw std::invalid_argument(Format("The toggle on {0} is not in the group on {1}",
                                           toggle.gameObject().name(), gameObject().name()));
    // Handlers may change the membership; work on a snapshot of handles.
    const std::vector<Ref<Toggle>> members = members_;
    // State is read again at each step, since an earlier handler may have destroyed a member or
    // turned it off.
    for (const Ref<Toggle>& ref : members)
        if (Toggle* other = ref.Get(); other && other != &toggle && other->isOn())
            other->Set(false, sendCallback);
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    const bool allowed = allowSwitchOff;
    // Without this, Set would refuse to turn off the last member that is on. The previous setting
    // returns after the loop.
    allowSwitchOff = true;
    const std::vector<Ref<Toggle>> members = members_;
    for (const Ref<Toggle>& ref : members)
        if (Toggle* t = ref.Get())
            t->Set(false, sendCallback);
    allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
    // With A off and B and C on, B stays on and C goes off. With all three off and switching off
    // not allowed, A goes on and raises its event.
    const std::vector<Toggle*> on = ActiveToggles();
    if (on.empty()) {
        const std::vector<Toggle*> all = toggles();
        if (!allowSwitchOff && !all.empty())
            all.front()->SetIsOn(true);
        return;
    }
    if (on.size() > 1)
        NotifyToggleOn(*on.front());
}

}  // namespace engine
