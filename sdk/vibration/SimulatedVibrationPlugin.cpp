/*
 * Turns each vibration request into one information log line, so no hardware is needed.
 */
#include "sdk/vibration/SimulatedVibrationPlugin.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace sdk {

void SimulatedVibrationPlugin::vibrate(int32_t milliseconds) {
    engine::Log::Info(engine::Format("Vibration plugin: vibrate {0} ms", milliseconds));
}

}  // namespace sdk
