#pragma once

#include <string>

#include "engine/core/Variant.h"

namespace sdk {

// What the game asks of the app-metrics SDK: named events, with or without parameters.
class IMetricsSdk {
public:
    virtual ~IMetricsSdk() = default;

    virtual void ReportEvent(const std::string& name) = 0;
    virtual void ReportEvent(const std::string& name, const engine::VariantMap& parameters) = 0;
};

}  // namespace sdk
