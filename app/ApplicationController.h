#pragma once

#include "app/WindowsManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

// Runs first: sets the frame pacing and opens the first screen. The scene creates the windows
// manager before this component, so the manager is ready when this one starts.
class ApplicationController : public engine::Behaviour {
public:
    // Editor-set.
    int frameRate = 60;
    engine::Ref<BaseModule::Windows::WindowsManager> windowsManager;

protected:
    void Awake() override;
};
