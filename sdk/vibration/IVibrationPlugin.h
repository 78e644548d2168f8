#pragma once

#include <cstdint>

namespace sdk {

// The native side of the device vibration plugin: the one static call the game makes.
class IVibrationPlugin {
public:
    virtual ~IVibrationPlugin() = default;

    // Vibrates for the duration; nothing is returned or awaited.
    virtual void vibrate(int32_t milliseconds) = 0;
};

}  // namespace sdk
