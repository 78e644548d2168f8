#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Keeps the sound setting and what plays in step: turning sounds off stops every sound at
// once, and the desktop key M turns them on and off (and stores the choice).
class SoundToggle : public engine::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Subscription _subscription;
};
