#pragma once

#include <memory>
#include <string>
#include <vector>

#include "sdk/RecordingMetricsSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "statistics/Statistic.h"

namespace kitchen_test {

// The statistics hub sending to a recording app-metrics SDK for as long as it lives.
class MetricsCapture {
public:
    MetricsCapture() {
        Statistics::Statistic::ResetForTests();
        Statistics::Statistic::Initialize({Statistics::Statistic::Type::Metrics});
    }
    ~MetricsCapture() { Statistics::Statistic::ResetForTests(); }
    MetricsCapture(const MetricsCapture&) = delete;
    MetricsCapture& operator=(const MetricsCapture&) = delete;

    // "group key" for each event sent, oldest first.
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& call : metrics->calls)
            for (const auto& [key, value] : call.parameters.value_or(engine::VariantMap{}))
                out.push_back(call.name + " " + key);
        return out;
    }

    std::shared_ptr<testing_support::RecordingMetricsSdk> metrics =
        std::make_shared<testing_support::RecordingMetricsSdk>();

private:
    sdk::MetricsSdk::Scope scope_{metrics};
};

}  // namespace kitchen_test
