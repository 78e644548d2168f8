#pragma once

#include <string>
#include <vector>

#include "engine/core/Variant.h"

namespace AdsModule::Statistics {

// Receives the ad statistics events, when the embedding application registers one.
class IAdStatistic {
public:
    virtual ~IAdStatistic() = default;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventGroup, const std::string& eventName) = 0;
    virtual void SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict,
                           const std::vector<int32_t>& types) = 0;
};

}  // namespace AdsModule::Statistics
