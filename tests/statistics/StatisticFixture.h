#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/RecordingAttributionSdk.h"
#include "sdk/RecordingMetricsSdk.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "statistics/Statistic.h"
#include "support/WorldFixture.h"

namespace testing_support {

// A world with fresh preferences, recording SDKs installed and a hub not set up yet. Both
// SDKs note their calls in one journal, so the order across back-ends can be checked.
class StatisticTest : public WorldTest {
protected:
    using Statistic = Statistics::Statistic;
    using Type = Statistic::Type;

    StatisticTest() {
        Statistic::ResetForTests();
        metrics->journal = &journal;
        attribution->journal = &journal;
    }
    ~StatisticTest() override { Statistic::ResetForTests(); }

    // The scene's hub component, created with the given editor values.
    Statistic& CreateHub(bool metricsEnabled, bool attributionEnabled,
                         const std::string& devKey = "dev-key",
                         const std::string& appId = "com.example.kitchen") {
        return world.CreateObject("Statistic").AddComponentWith<Statistic>([&](Statistic& s) {
            s.metricsEnabled = metricsEnabled;
            s.attributionEnabled = attributionEnabled;
            s.attributionDevKey = devKey;
            s.applicationIdentifier = appId;
        });
    }

    engine::PlayerPrefs::Scope prefs;
    std::vector<std::string> journal;
    std::shared_ptr<RecordingMetricsSdk> metrics = std::make_shared<RecordingMetricsSdk>();
    std::shared_ptr<RecordingAttributionSdk> attribution =
        std::make_shared<RecordingAttributionSdk>();
    sdk::MetricsSdk::Scope metricsScope{metrics};
    sdk::AttributionSdk::Scope attributionScope{attribution};
};

}  // namespace testing_support
