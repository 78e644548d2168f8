#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/IAdStatistic.h"

namespace AdsModule::Statistics {

// The one forwarding point for ad statistics: without a registered handler every event is
// dropped quietly.
class AdStatisticService {
public:
    static void SendEvent(const std::string& eventName);
    static void SendEvent(const std::string& eventGroup, const std::string& eventName);
    static void SendEvent(const std::string& eventGroup, const engine::VariantMap& eventDict,
                          const std::vector<int32_t>& types);

    // Replaces the handler; nullptr unregisters.
    static void SetHandler(std::shared_ptr<IAdStatistic> handler);

private:
    static inline std::shared_ptr<IAdStatistic> _adStatistic;
};

}  // namespace AdsModule::Statistics
