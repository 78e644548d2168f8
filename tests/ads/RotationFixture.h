/*
 * Gives the ad tests a world with a loopback server, a known device id and a recorder for
 * statistics. A test makes a host, lets it fetch as a coroutine, then steps the world until the
 * callback has run and reads the host's result. The statistics handler, the base URL and the
 * device id path are static settings, so the fixture's destructor resets them after each test.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdBlock.h"
#include "ads/AdStatisticService.h"
#include "ads/IAdStatistic.h"
#include "ads/VelmoraService.h"
#include "engine/core/Objects.h"
#include "engine/net/TestHttpServer.h"
#include "engine/net/WebClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/TempDir.h"
#include "support/WorldFixture.h"

namespace rotation_testing {

// Keeps every ad statistics event it is sent.
class RecordingStatistic : public AdsModule::Statistics::IAdStatistic {
public:
    void SendEvent(const std::string& eventName) override { names.push_back(eventName); }
    void SendEvent(const std::string& eventGroup, const std::string& eventName) override {
        events.emplace_back(eventGroup, eventName);
    }
    // The values and numbers are dropped: a test can tell that the group was sent, not what it
    // held.
    void SendEvent(const std::string& eventGroup, const engine::VariantMap&,
                   const std::vector<int32_t>&) override {
        names.push_back("dict:" + eventGroup);
    }

    std::vector<std::string> names;
    std::vector<std::pair<std::string, std::string>> events;
};

// The component that starts the routines, as the ads manager does.
class AdsHost : public engine::Behaviour {
public:
    // Has no value until the callback runs, which keeps no answer apart from an answer without
    // blocks.
    std::optional<std::vector<AdsModule::AdBlock>> blocks;
    int callbacks = 0;

    void Fetch(const AdsModule::VelmoraService& service, std::vector<int32_t> placements,
               std::vector<int32_t> allowed = {
                   AdsModule::VelmoraService::VelmoraProviderNetworkSdk}) {
        auto done = [this](std::vector<AdsModule::AdBlock> result) {
            blocks = std::move(result);
            ++callbacks;
        };
        StartCoroutine(service.GetAdBlocks(std::move(placements), std::move(allowed), done));
    }
};

// A world with a web client, a loopback server, a device id of our own and a statistics sink.
class RotationTest : public testing_support::WorldTest {
protected:
    RotationTest() {
        std::filesystem::create_directories(dir.Path());
        storage_testing::WriteText(dir / "device-id", "device-42\n");
        engine::DeviceInfo::SetDeviceIdPath(dir / "device-id");
        AdsModule::Statistics::AdStatisticService::SetHandler(statistic);
    }
    ~RotationTest() override {
        AdsModule::Statistics::AdStatisticService::SetHandler(nullptr);
        AdsModule::VelmoraService::SetBaseUrl("");
        engine::DeviceInfo::Reset();
    }

    AdsHost& MakeHost() { return world.CreateObject("ads").AddComponent<AdsHost>(); }

    // Fetch does not reset the count, so after a second Fetch on the same host the condition
    // already holds unless the test sets `callbacks` to 0 first.
    bool StepUntilCalledBack(AdsHost& host) {
        return net_testing::StepUntil(world, [&] { return host.callbacks > 0; });
    }

    storage_testing::TempDir dir;
    std::shared_ptr<RecordingStatistic> statistic = std::make_shared<RecordingStatistic>();
    net_testing::TestHttpServer server;
    // Built on the base class's world, which outlives it, and destroyed before the server declared
    // above it.
    engine::WebClient client{world};
};

}  // namespace rotation_testing
