#pragma once

#include <string>

#include "statistics/IStatisticHandler.h"

namespace Statistics {

// Starts the attribution SDK in use and sends it events whose parameters are all texts.
class AttributionHandler : public IStatisticHandler {
public:
    AttributionHandler(std::string devKey, std::string appId);

    void Initialize() override;
    // The event with the single parameter {message: "1"}.
    void ReportEvent(const std::string& message) override;
    // Each value becomes its text form: integers in decimal, booleans "true"/"false".
    void ReportEvent(const std::string& message, const engine::VariantMap& parameters) override;
    Statistic::Type GetType() const override { return Statistic::Type::Attribution; }

private:
    std::string _devKey;
    std::string _appId;
};

}  // namespace Statistics
