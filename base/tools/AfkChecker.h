#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace BaseModule::Tools {

// Watches touch and mouse input: raises onUserAfk once the player has been idle for afkTimeout
// seconds, and onUserAction on the first frame with input after that. Idle time counts from
// game time 0.
class AfkChecker : public engine::Behaviour {
public:
    AfkChecker() = default;
    AfkChecker(const AfkChecker& other) : engine::Behaviour(other), afkTimeout(other.afkTimeout) {}

    // Editor-set, in seconds.
    float afkTimeout = 5.0f;
    void SetAfkTimeout(float value) { afkTimeout = value; }

    engine::Event<> onUserAfk;
    engine::Event<> onUserAction;

protected:
    void Update() override;

private:
    // Game time of the last frame with input; kept in double like the clock, so a long session
    // does not blur it.
    double _lastActionTime = 0.0;
    bool _isAfk = false;
};

}  // namespace BaseModule::Tools
