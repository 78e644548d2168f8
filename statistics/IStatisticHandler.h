#pragma once

#include <string>

#include "engine/core/Variant.h"
#include "statistics/Statistic.h"

namespace Statistics {

// One analytics back-end as the hub sees it.
class IStatisticHandler {
public:
    virtual ~IStatisticHandler() = default;

    virtual void Initialize() = 0;
    virtual void ReportEvent(const std::string& message) = 0;
    virtual void ReportEvent(const std::string& message, const engine::VariantMap& parameters) = 0;
    virtual Statistic::Type GetType() const = 0;
};

}  // namespace Statistics
