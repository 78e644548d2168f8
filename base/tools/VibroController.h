#pragma once

#include <cstdint>

namespace BaseModule::Tools {

class VibroController {
public:
    // Asks the device vibration plugin to vibrate, only while the player's vibration setting
    // is on; nothing is returned or awaited.
    static void Vibrate(int32_t milliseconds);
};

}  // namespace BaseModule::Tools
