/*
 * Reads the stored setting on every call, so a change applies from the next request.
 */
#include "base/tools/VibroController.h"

#include "profile/Storage.h"
#include "sdk/vibration/VibrationPlugin.h"

namespace BaseModule::Tools {

void VibroController::Vibrate(int32_t milliseconds) {
    if (!Storage::VibroEnabled())
        return;
    sdk::VibrationPlugin::vibrate(milliseconds);
}

}  // namespace BaseModule::Tools
