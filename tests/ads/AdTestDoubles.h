/*
 * Records what the ad code reports so tests can compare it afterwards: one type collects
 * statistics events as strings, the other the statuses passed to a callback.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ads/AdStatus.h"
#include "ads/IAdStatistic.h"

namespace ads_testing {

// Keeps the ad statistics events as "group/name".
class StatRecorder : public AdsModule::Statistics::IAdStatistic {
public:
    void SendEvent(const std::string& eventName) override { events.push_back(eventName); }
    void SendEvent(const std::string& group, const std::string& name) override {
        events.push_back(group + "/" + name);
    }
    void SendEvent(const std::string& group, const engine::VariantMap&,
                   const std::vector<int32_t>&) override {
        events.push_back(group + "/map");
    }
    std::vector<std::string> events;
};

// Answers of one request, in order.
struct Answers {
    std::vector<AdsModule::AdStatus> got;
    std::function<void(AdsModule::AdStatus)> Callback() {
        // Captures this, so the Answers object must stay in place and outlive every use of the
        // callback.
        return [this](AdsModule::AdStatus status) { got.push_back(status); };
    }
};

}  // namespace ads_testing
