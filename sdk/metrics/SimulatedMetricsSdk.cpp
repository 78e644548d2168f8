/*
 * Turns each reported event into a JSON object and hands it to the events file; both overloads
 * build on Line, and one adds params.
 */
#include "sdk/metrics/SimulatedMetricsSdk.h"

#include <nlohmann/json.hpp>

namespace sdk {

namespace {

nlohmann::json ToJson(const engine::VariantMap& parameters) {
    // Starting from an explicit object makes an empty map come out as {} instead of null.
    nlohmann::json object = nlohmann::json::object();
    // The capture renames key because a C++17 lambda cannot capture a structured binding directly.
    for (const auto& [key, value] : parameters)
        std::visit([&object, &key = key](const auto& v) { object[key] = v; }, value);
    return object;
}

nlohmann::json Line(const std::string& name) {
    return nlohmann::json{{"sdk", "metrics"}, {"event", name}};
}

}  // namespace

SimulatedMetricsSdk::SimulatedMetricsSdk(std::string eventsPath)
    : file_("metrics", std::move(eventsPath)) {}

void SimulatedMetricsSdk::ReportEvent(const std::string& name) {
    file_.Append(Line(name));
}

void SimulatedMetricsSdk::ReportEvent(const std::string& name,
                                      const engine::VariantMap& parameters) {
    nlohmann::json line = Line(name);
    line["params"] = ToJson(parameters);
    file_.Append(line);
}

}  // namespace sdk
