/*
 * Routes vibration calls through one process-wide plugin slot, falling back to a simulated plugin
 * while the slot is empty. A scope swaps the slot and restores it, so nested scopes must end in
 * reverse order.
 */
#include "sdk/vibration/VibrationPlugin.h"

#include "sdk/vibration/SimulatedVibrationPlugin.h"

namespace sdk {

std::shared_ptr<IVibrationPlugin>& VibrationPlugin::Installed() {
    static std::shared_ptr<IVibrationPlugin> installed;
    return installed;
}

IVibrationPlugin& VibrationPlugin::Instance() {
    if (auto& installed = Installed())
        return *installed;
    static SimulatedVibrationPlugin simulated;
    return simulated;
}

void VibrationPlugin::Use(std::shared_ptr<IVibrationPlugin> plugin) {
    Installed() = std::move(plugin);
}

VibrationPlugin::Scope::Scope(std::shared_ptr<IVibrationPlugin> plugin) : previous_(Installed()) {
    Use(std::move(plugin));
}

VibrationPlugin::Scope::~Scope() {
    Use(std::move(previous_));
}

}  // namespace sdk
