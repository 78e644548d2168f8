#pragma once

namespace engine {

// Frame pacing and quitting, as the game sets them; the backend reads them back.
class Application {
public:
    static int targetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    // Ends the run after the current frame.
    static void Quit();
    static bool quitRequested();
};

class QualitySettings {
public:
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace engine
