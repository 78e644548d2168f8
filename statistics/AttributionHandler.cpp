/*
 * Turns analytics events into calls on the attribution SDK, converting each parameter to text on
 * the way. The SDK is looked up through AttributionSdk::Instance() on each call and no reference
 * is kept, so a replaced instance is picked up by the next event.
 */
#include "statistics/AttributionHandler.h"

#include <type_traits>
#include <utility>

#include "engine/core/CharConv.h"
#include "sdk/attribution/AttributionSdk.h"

namespace Statistics {

namespace {

// The branch is chosen at compile time for each alternative. bool has its own, ahead of the
// numeric one, so that it reads "true" and not as a number; 42 becomes "42".
std::string ToText(const engine::Variant& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<T, bool>) {
                return v ? "true" : "false";
            } else {
                // Shortest text that reads back as the same number.
                char buffer[64];
                auto result = engine::ToChars(buffer, buffer + sizeof buffer, v);
                // The length comes from result.ptr, so the buffer needs no terminating zero.
                return std::string(buffer, result.ptr);
            }
        },
        value);
}

}  // namespace

AttributionHandler::AttributionHandler(std::string devKey, std::string appId)
    : _devKey(std::move(devKey)), _appId(std::move(appId)) {}

// The key, debug mode and app id are all handed over before Start.
void AttributionHandler::Initialize() {
    sdk::IAttributionSdk& attribution = sdk::AttributionSdk::Instance();
    attribution.SetDeveloperKey(_devKey);
    attribution.SetDebugMode(true);
    attribution.SetAppId(_appId);
    attribution.Start(_devKey, sdk::AttributionSdk::CallbackReceiver);
}

void AttributionHandler::ReportEvent(const std::string& message) {
    // The explicit std::string selects the text alternative; under older variant rules a bare
    // literal, being a pointer, could turn into a bool.
    ReportEvent(message, engine::VariantMap{{message, std::string("1")}});
}

void AttributionHandler::ReportEvent(const std::string& message,
                                     const engine::VariantMap& parameters) {
    sdk::IAttributionSdk::Values values;
    for (const auto& [key, value] : parameters)
        values.emplace(key, ToText(value));
    sdk::AttributionSdk::Instance().TrackRichEvent(message, values);
}

}  // namespace Statistics
