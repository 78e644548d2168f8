#pragma once

#include "sdk/vibration/IVibrationPlugin.h"

namespace sdk {

// The vibration plugin of the desktop and headless builds, which have no motor: each call
// becomes the information line "Vibration plugin: vibrate {0} ms".
class SimulatedVibrationPlugin : public IVibrationPlugin {
public:
    void vibrate(int32_t milliseconds) override;
};

}  // namespace sdk
