/*
 * Stands in for the attribution SDK by keeping its set-up values in memory and appending each
 * tracked event to an events file. Tracking does not look at started_, so an event sent before
 * Start is written too.
 */
#include "sdk/attribution/SimulatedAttributionSdk.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {

SimulatedAttributionSdk::SimulatedAttributionSdk(std::string eventsPath, bool keyRequired)
    : file_("attribution", std::move(eventsPath)), keyRequired_(keyRequired) {}

void SimulatedAttributionSdk::SetDeveloperKey(const std::string& devKey) {
    devKey_ = devKey;
}

void SimulatedAttributionSdk::SetDebugMode(bool on) {
    debugMode_ = on;
}

void SimulatedAttributionSdk::SetAppId(const std::string& appId) {
    appId_ = appId;
}

void SimulatedAttributionSdk::Start(const std::string& devKey,
                                    const std::string& /*callbackReceiver*/) {
    // An empty argument keeps the key set earlier through SetDeveloperKey, so either call can
    // supply it.
    if (!devKey.empty())
        devKey_ = devKey;
    started_ = true;
    // Only whether a key is there: the key itself is a secret.
    if (devKey_.empty() && keyRequired_)
        engine::Log::Warning("attribution SDK started without a developer key");
    else if (debugMode_)
        engine::Log::Info(engine::Format("attribution SDK started for app \"{0}\"", appId_));
}

void SimulatedAttributionSdk::TrackRichEvent(const std::string& name, const Values& values) {
    if (debugMode_)
        engine::Log::Info(engine::Format("attribution SDK event {0}", name));
    // The string map becomes a JSON object, so an event without values still carries an empty
    // params object.
    file_.Append(nlohmann::json{{"sdk", "attribution"}, {"event", name}, {"params", values}});
}

}  // namespace sdk
