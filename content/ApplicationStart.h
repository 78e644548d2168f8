#pragma once

#include "app/WindowsManager.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace content {

// Makes the application controller, which opens the first screen, once the scene's services
// have started: the texts are loaded when the localization manager starts, and the first
// screen's labels read them as it opens.
class ApplicationStart : public engine::Behaviour {
public:
    ApplicationStart() = default;
    ApplicationStart(const ApplicationStart&) = default;

    int frameRate = 60;
    engine::Ref<BaseModule::Windows::WindowsManager> windowsManager;

protected:
    void Start() override;
};

}  // namespace content
