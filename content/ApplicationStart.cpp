/*
 * Creates a new "Application" object in this object's world and hands its controller the frame
 * rate and windows manager held here.
 */
#include "content/ApplicationStart.h"

#include "app/ApplicationController.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace content {

void ApplicationStart::Start() {
    gameObject()
        .world()
        ->CreateObject("Application")
        .AddComponentWith<ApplicationController>([this](ApplicationController& controller) {
            controller.frameRate = frameRate;
            controller.windowsManager = windowsManager;
        });
}

}  // namespace content
