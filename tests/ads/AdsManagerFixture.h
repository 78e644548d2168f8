#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "ads/AdStatisticService.h"
#include "ads/AdStatus.h"
#include "ads/AdTestDoubles.h"
#include "ads/AdsManager.h"
#include "ads/IAdStatistic.h"
#include "ads/VelmoraService.h"
#include "engine/core/Objects.h"
#include "engine/net/TestHttpServer.h"
#include "engine/net/WebClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/storage/TempDir.h"
#include "sdk/adnetwork/AdNetworkSdk.h"
#include "sdk/adnetwork/ScriptedAdNetwork.h"
#include "support/WorldFixture.h"
#ifdef __EMSCRIPTEN__
#include "engine/net/web/InPageService.h"
#endif

namespace ads_testing {

// One entry of a rotation reply: provider id, ad format, ad unit id.
using Entry = std::tuple<int, std::string, std::string>;

// A rotation service on the loopback (in the page on the web), a world with a web client, the
// scripted SDK double and a statistics sink; the replies are set per placement before Serve().
class AdsManagerTest : public testing_support::WorldTest {
protected:
    AdsManagerTest() {
        std::filesystem::create_directories(dir.Path());
        engine::DeviceInfo::SetDeviceIdPath(dir / "device-id");
        AdsModule::AdsManager::SetAdStatisticHandler(stats);
    }
    ~AdsManagerTest() override {
#ifdef __EMSCRIPTEN__
        engine::ServeInPage(kInPageBase, nullptr);
#endif
        AdsModule::AdsManager::SetAdStatisticHandler(nullptr);
        AdsModule::VelmoraService::SetBaseUrl("");
        engine::DeviceInfo::Reset();
    }

    void Reply(int placementId, const std::vector<Entry>& entries) {
        std::string data;
        for (const auto& [provider, type, id] : entries) {
            if (!data.empty())
                data += ",";
            data += R"({"id": 1, "provider_id": )" + std::to_string(provider) +
                    R"(, "attributes": {"type": ")" + type + R"(", "block_id": ")" + id +
                    R"(", "native_template_id": 0}})";
        }
        replies[placementId] = R"({"ret": 1, "error": "", "data": [)" + data + "]}";
    }

    void Serve() {
#ifdef __EMSCRIPTEN__
        // A page cannot listen on a port: it answers in the page, as its rotation service does.
        engine::ServeInPage(kInPageBase, [this](const std::string& url) {
            ++inPageRequests;
            constexpr std::string_view kKey = "&placement_id=";
            const size_t at = url.find(kKey);
            return Answer(at == std::string::npos ? 0 : std::atoi(url.c_str() + at + kKey.size()));
        });
        AdsModule::VelmoraService::SetBaseUrl(kInPageBase);
#else
        server.Route([this](const net_testing::SeenRequest& request, httplib::Response& response) {
            response.set_content(Answer(std::atoi(request.Param("placement_id").c_str())),
                                 "application/json");
        });
        server.Start();
        AdsModule::VelmoraService::SetBaseUrl(server.BaseUrl());
#endif
    }

    size_t RequestCount() const {
#ifdef __EMSCRIPTEN__
        return inPageRequests;
#else
        return server.RequestCount();
#endif
    }

    std::string Answer(int placementId) const {
        auto found = replies.find(placementId);
        return found == replies.end() ? R"({"ret": 0})" : found->second;
    }

    AdsModule::AdsManager& MakeManager(std::vector<int32_t> placements,
                                       std::vector<int32_t> allowed = {24}) {
        return world.CreateObject("ads").AddComponentWith<AdsModule::AdsManager>(
            [&](AdsModule::AdsManager& m) {
                m.velmoraToken = "token";
                m.velmoraAppId = 7;
                m.placementIds = placements;
                m.AllowedAdsMediatorTypes = allowed;
            });
    }

    // Steps until every placement has been fetched and the answers handed over.
    bool Fetched(size_t placements) {
        return net_testing::StepUntil(
            world, [&] { return RequestCount() == placements && client.InFlightCount() == 0; });
    }

    // Serves, makes the manager, waits for its blocks and starts the SDK; the calls so far are
    // forgotten.
    AdsModule::AdsManager& Ready(std::vector<int32_t> placements,
                                 std::vector<int32_t> allowed = {24}) {
        Serve();
        AdsModule::AdsManager& manager = MakeManager(placements, allowed);
        EXPECT_TRUE(Fetched(placements.size()));
        network->Initialised();
        network->ClearCalls();
        stats->events.clear();
        log.Clear();
        return manager;
    }

    storage_testing::TempDir dir;
    std::map<int, std::string> replies;
#ifdef __EMSCRIPTEN__
    static constexpr const char* kInPageBase = "http://ads-test.in-page";
    size_t inPageRequests = 0;
#endif
    std::shared_ptr<StatRecorder> stats = std::make_shared<StatRecorder>();
    std::shared_ptr<sdk::ScriptedAdNetwork> network = std::make_shared<sdk::ScriptedAdNetwork>();
    sdk::AdNetworkSdk::Scope scope{network};
    net_testing::TestHttpServer server;
    engine::WebClient client{world};
};

}  // namespace ads_testing
