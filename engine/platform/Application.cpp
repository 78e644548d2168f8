#include "engine/platform/Application.h"

#include "engine/core/World.h"

namespace engine {

int Application::targetFrameRate() {
    return World::Current().targetFrameRate;
}
void Application::SetTargetFrameRate(int framesPerSecond) {
    World::Current().targetFrameRate = framesPerSecond;
}
void Application::Quit() {
    World::Current().quitRequested = true;
}
bool Application::quitRequested() {
    return World::Current().quitRequested;
}

int QualitySettings::vSyncCount() {
    return World::Current().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    World::Current().vSyncCount = count;
}

}  // namespace engine
