/*
 * Runs the state machine once per LateUpdate: it starts a new controller, takes at most one
 * triggered transition, then advances and poses the current clip, fires its events and, when a
 * non-looping clip has ended, follows the exit transition. States are entered through Enter, which
 * resets the time and sets entered_. That flag makes the first evaluation stand at time 0, and
 * also reveals that an event has changed the state.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"

namespace engine {

void Animator::Awake() {
    EnterDefaultOfNewController();
}

void Animator::EnterDefaultOfNewController() {
    if (controller == started_)
        return;
    // Noted even when there is no default state, so such a controller is not started again every
    // frame.
    started_ = controller;
    state_.clear();
    if (const auto* state = controller ? controller->Default() : nullptr)
        Enter(*state);
}

void Animator::SetTrigger(const std::string& name) {
    triggers_.insert(name);
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::Play(const std::string& stateName) {
    const auto* state = controller ? controller->FindState(stateName) : nullptr;
    if (!state) {
        Log::Warning(
            Format("Animator on '{0}' has no state '{1}'", gameObject().name(), stateName));
        return;
    }
    Enter(*state);
}

void Animator::Enter(const AnimatorController::State& state) {
    // Counts the controller as started. Without this, a Play right after assigning a new
    // controller would be undone by its default state in the next LateUpdate.
    started_ = controller;
    state_ = state.name;
    time_ = 0;
    entered_ = true;
}

const AnimatorController::Transition* Animator::TriggeredTransition() const {
    // List order decides when several triggers match; those not taken stay set for later frames.
    for (const auto& t : controller->transitions)
        if (!t.trigger.empty() && (t.from.empty() || t.from == state_) &&
            triggers_.count(t.trigger))
            return &t;
    return nullptr;
}

const AnimatorController::Transition* Animator::ExitTransition() const {
    // Here `from` must equal the current state's name; an empty one does not stand for any state
    // as it does with triggers.
    for (const auto& t : controller->transitions)
        if (t.trigger.empty() && t.from == state_)
            return &t;
    return nullptr;
}

void Animator::LateUpdate() {
    // A controller given after creation, or swapped, starts in its default state.
    EnterDefaultOfNewController();
    // Held here: an event may replace the controller while its states and clips are in use.
    const std::shared_ptr<AnimatorController> playing = controller;
    if (!playing)
        return;
    if (const auto* t = TriggeredTransition()) {
        // The trigger is spent even when the target state does not exist.
        triggers_.erase(t->trigger);
        if (const auto* next = playing->FindState(t->to))
            Enter(*next);
    }
    const auto* state = playing->FindState(state_);
    if (!state)
        return;
    // With no clip to wait for, the exit transition is taken at once; without one the state stays
    // until a trigger moves it.
    if (!state->clip) {
        FollowExitTransition();
        return;
    }

    Ref<Animator> self(*this);
    // Whether an event destroyed us, moved us to another state or swapped the controller.
    auto movedOn = [&] {
        // `self` is tested first, since the other tests read members. entered_ catches an event
        // that re-entered the same state, where the name alone shows no change.
        return !self || state_ != state->name || entered_ || controller != playing;
    };
    GameObject& root = gameObject();
    const AnimationClip& clip = *state->clip;
    float from = time_;
    bool includeFrom = entered_;
    if (!entered_)
        time_ += Time::deltaTime() * state->speed;
    entered_ = false;

    if (clip.loop && clip.length > 0) {
        // With length 1.0, speed 2, time 0.7 and a frame of 0.3, time_ reaches 1.3: events in
        // (0.7, 1.0] fire, then the clip is posed at 0.3.
        while (time_ > clip.length) {
            clip.FireEvents(root, from, clip.length, includeFrom);
            if (movedOn())
                return;
            time_ -= clip.length;
            from = 0;
            includeFrom = true;
        }
        clip.Apply(root, time_);
        clip.FireEvents(root, from, time_, includeFrom);
        return;
    }
    float reached = std::min(time_, clip.length);
    clip.Apply(root, reached);
    clip.FireEvents(root, from, reached, includeFrom);
    // A state chosen by an event wins over the exit transition.
    if (movedOn() || time_ < clip.length)
        return;
    FollowExitTransition();
}

void Animator::FollowExitTransition() {
    const auto* exit = ExitTransition();
    if (const auto* next = exit ? controller->FindState(exit->to) : nullptr)
        Enter(*next);
}

}  // namespace engine
