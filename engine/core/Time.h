#pragma once

#include <cstdint>

namespace engine {

// The current world's clock. Game time advances by the frame step each frame; it is 0 before
// the first frame.
class Time {
public:
    static double time();
    static float deltaTime();
    static int64_t frameCount();
    static float fixedDeltaTime();
    // The headless backend has no wall clock; this is the game time there.
    static double realtimeSinceStartup();
};

}  // namespace engine
