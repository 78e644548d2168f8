#pragma once

#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace sdk {

// What the ad-network SDK is initialised with. The game passes it through unchanged; its values
// belong to the set-up.
struct AdNetworkConfiguration {
    enum class LogLevel { Debug, Info, None };

    // Any one of the app's ad units; the network uses it to find the app.
    std::string adUnitId;
    LogLevel logLevel = LogLevel::None;
    bool locationAware = false;
    // Other networks the SDK mediates, by name.
    std::vector<std::string> mediatedNetworks;

    // From the set-up's settings: "adNetworkInitAdUnit", "adNetworkLogLevel" ("debug", "info" or
    // "none"), "adNetworkLocationAware", "adNetworkMediatedNetworks" (names separated by
    // commas).
    static AdNetworkConfiguration FromSettings(const engine::Settings& settings);

    friend bool operator==(const AdNetworkConfiguration&, const AdNetworkConfiguration&) = default;
};

}  // namespace sdk
