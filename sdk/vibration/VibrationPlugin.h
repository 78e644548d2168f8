#pragma once

#include <cstdint>
#include <memory>

#include "sdk/vibration/IVibrationPlugin.h"

namespace sdk {

// The vibration plugin's class as the game reaches it through the platform's native bridge.
// The set-up installs the device's side with Use(); until then a simulated one logs each call.
class VibrationPlugin {
public:
    static void vibrate(int32_t milliseconds) { Instance().vibrate(milliseconds); }

    static IVibrationPlugin& Instance();
    // nullptr goes back to the simulated one.
    static void Use(std::shared_ptr<IVibrationPlugin> plugin);

    // Installs a plugin for its lifetime, then puts back the one it replaced.
    class Scope {
    public:
        explicit Scope(std::shared_ptr<IVibrationPlugin> plugin);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        std::shared_ptr<IVibrationPlugin> previous_;
    };

private:
    static std::shared_ptr<IVibrationPlugin>& Installed();
};

}  // namespace sdk
