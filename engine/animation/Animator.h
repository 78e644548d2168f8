#pragma once

#include <memory>
#include <set>
#include <string>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace engine {

// Plays a state machine on its object: triggers move it between states, the current state's
// clip poses the hierarchy each frame after the behaviours' Update, and the clip's events call
// named operations on the object's components.
class Animator : public Behaviour {
public:
    std::shared_ptr<AnimatorController> controller;

    // A trigger stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) > 0; }
    // Jumps to a state at its start.
    void Play(const std::string& stateName);

    const std::string& CurrentStateName() const { return state_; }
    float StateTime() const { return time_; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void EnterDefaultOfNewController();
    void Enter(const AnimatorController::State& state);
    const AnimatorController::Transition* TriggeredTransition() const;
    const AnimatorController::Transition* ExitTransition() const;
    void FollowExitTransition();

    std::shared_ptr<AnimatorController> started_;  // the controller state_ belongs to
    std::string state_;
    float time_ = 0;
    bool entered_ = false;  // the state's first evaluation is still to come
    std::set<std::string> triggers_;
};

}  // namespace engine
