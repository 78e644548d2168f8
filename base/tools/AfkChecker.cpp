#include "base/tools/AfkChecker.h"

#include "engine/core/Time.h"
#include "engine/input/Input.h"

namespace BaseModule::Tools {

void AfkChecker::Update() {
    const double now = engine::Time::time();
    if (engine::Input::GetMouseButton(0) || engine::Input::touchCount() > 0) {
        _lastActionTime = now;
        const bool wasAfk = _isAfk;
        _isAfk = false;
        if (wasAfk)
            onUserAction.Raise();
        return;
    }
    // Game times are multiples of the frame step; their difference carries rounding noise
    // that would otherwise slip the timeout by a frame.
    constexpr double kTolerance = 1e-6;
    if (now - _lastActionTime + kTolerance >= afkTimeout) {
        const bool wasAfk = _isAfk;
        _isAfk = true;
        if (!wasAfk)
            onUserAfk.Raise();
    }
}

}  // namespace BaseModule::Tools
