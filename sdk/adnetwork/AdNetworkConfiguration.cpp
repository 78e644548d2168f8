/*
 * Reads the ad network's start-up values from the settings, keeping the default log level when the
 * given one is unknown and splitting the network list into trimmed names.
 */
#include "sdk/adnetwork/AdNetworkConfiguration.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/platform/Settings.h"

namespace sdk {

AdNetworkConfiguration AdNetworkConfiguration::FromSettings(const engine::Settings& settings) {
    AdNetworkConfiguration configuration;
    configuration.adUnitId = settings.GetString("adNetworkInitAdUnit");
    std::string level = settings.GetString("adNetworkLogLevel", "none");
    if (level == "debug")
        configuration.logLevel = LogLevel::Debug;
    else if (level == "info")
        configuration.logLevel = LogLevel::Info;
    else if (level != "none")
        engine::Log::Warning(engine::Format(
            "Setting 'adNetworkLogLevel' should be debug, info or none, not '{0}'", level));
    configuration.locationAware = settings.GetBool("adNetworkLocationAware", false);
    std::istringstream names(settings.GetString("adNetworkMediatedNetworks"));
    for (std::string name; std::getline(names, name, ',');) {
        size_t first = name.find_first_not_of(' ');
        // An empty entry or one of spaces alone, as between two adjacent commas, adds no name.
        if (first == std::string::npos)
            continue;
        size_t last = name.find_last_not_of(' ');
        // Only outer spaces go: " a b " has first 1 and last 3, so a length of 3 keeps "a b".
        configuration.mediatedNetworks.push_back(name.substr(first, last - first + 1));
    }
    return configuration;
}

}  // namespace sdk
