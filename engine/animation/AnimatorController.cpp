/*
 * Finds states by name, the first match winning, and picks the starting state.
 */
#include "engine/animation/AnimatorController.h"

namespace engine {

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const State& state : states)
        if (state.name == name)
            return &state;
    return nullptr;
}

const AnimatorController::State* AnimatorController::Default() const {
    // A default name that matches no state gives null, not the first state.
    if (!defaultState.empty())
        return FindState(defaultState);
    return states.empty() ? nullptr : &states.front();
}

}  // namespace engine
