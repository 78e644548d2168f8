#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

// States with clips and the transitions between them: on a named trigger, or (with no trigger)
// when the state's clip has played to its end. An empty `from` means any state. Controllers
// are assets shared by shared_ptr.
class AnimatorController {
public:
    struct State {
        std::string name;
        std::shared_ptr<AnimationClip> clip;  // may be empty: the state only waits
        float speed = 1.0f;
    };
    struct Transition {
        std::string from;
        std::string to;
        std::string trigger;
    };

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string defaultState;  // the first state when empty

    const State* FindState(std::string_view name) const;
    const State* Default() const;
};

}  // namespace engine
