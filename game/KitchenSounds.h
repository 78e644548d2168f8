#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// The scene's part of the sound effects: every button click clicks, turning sounds off stops
// every sound at once, and the desktop key M turns sounds on and off (and stores the choice).
class KitchenSounds : public engine::Behaviour {
protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    engine::Subscription _setting;
    engine::Subscription _clicks;
};
