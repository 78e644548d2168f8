#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Variant.h"
#include "sdk/metrics/IMetricsSdk.h"

namespace testing_support {

// An app-metrics SDK that keeps every call; it can be told to fail every report.
class RecordingMetricsSdk : public sdk::IMetricsSdk {
public:
    struct Call {
        std::string name;
        std::optional<engine::VariantMap> parameters;  // empty for the call without a map
    };

    void ReportEvent(const std::string& name) override { Record({name, std::nullopt}); }
    void ReportEvent(const std::string& name, const engine::VariantMap& parameters) override {
        Record({name, parameters});
    }

    // Each parameter of each call as "name/key=value", the value shown when it is a number.
    std::vector<std::string> EventsWithLevels() const {
        std::vector<std::string> events;
        for (const Call& call : calls)
            for (const auto& [key, value] : call.parameters.value_or(engine::VariantMap{})) {
                const auto* level = std::get_if<int32_t>(&value);
                events.push_back(call.name + "/" + key + "=" +
                                 (level ? std::to_string(*level) : "?"));
            }
        return events;
    }

    std::vector<Call> calls;
    // When set, each report throws this text instead of being kept.
    std::optional<std::string> failWith;
    // When set, each kept call also adds "metrics:<name>" here, to check the order across SDKs.
    std::vector<std::string>* journal = nullptr;

private:
    void Record(Call call) {
        if (failWith)
            throw std::runtime_error(*failWith);
        if (journal)
            journal->push_back("metrics:" + call.name);
        calls.push_back(std::move(call));
    }
};

}  // namespace testing_support
