#pragma once

#include "statistics/IStatisticHandler.h"

namespace Statistics {

// Forwards events unchanged to the app-metrics SDK in use.
class MetricsHandler : public IStatisticHandler {
public:
    // The SDK starts on its own; nothing to do here.
    void Initialize() override {}
    void ReportEvent(const std::string& message) override;
    void ReportEvent(const std::string& message, const engine::VariantMap& parameters) override;
    Statistic::Type GetType() const override { return Statistic::Type::Metrics; }
};

}  // namespace Statistics
