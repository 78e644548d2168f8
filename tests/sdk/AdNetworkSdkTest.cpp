/*
 * Checks the access point through which an ad network SDK is installed, its configuration as read
 * from settings, and the scripted double that stands in for a real network. Scopes swap the
 * current SDK together with its configuration and put both back when they end, so the tests leave
 * no trace for one another.
 */
#include "sdk/adnetwork/AdNetworkSdk.h"

#include <gtest/gtest.h>

#include "engine/platform/Settings.h"
#include "sdk/adnetwork/ScriptedAdNetwork.h"
#include "support/LogCapture.h"

namespace {

// Holds only while no scope is active: Current then falls back to the very object that Instance
// returns.
TEST(AdNetworkSdkTest, WithoutAnInstalledSdkTheIdleOneNeverInitialises) {
    sdk::IAdNetworkSdk& idle = sdk::AdNetworkSdk::Instance();
    idle.Initialise({});
    EXPECT_FALSE(idle.IsInitialised()) << "it is attached to no frame loop";
    EXPECT_EQ(sdk::AdNetworkSdk::Current().get(), &idle);
}

TEST(AdNetworkSdkTest, ScopeInstallsAndPutsBack) {
    auto before = sdk::AdNetworkSdk::Current();
    auto outer = std::make_shared<sdk::ScriptedAdNetwork>();
    auto inner = std::make_shared<sdk::ScriptedAdNetwork>();
    sdk::AdNetworkConfiguration outerConfig;
    outerConfig.adUnitId = "outer";
    {
        sdk::AdNetworkSdk::Scope first(outer, outerConfig);
        EXPECT_EQ(sdk::AdNetworkSdk::Current(), outer);
        {
            // Opened without a configuration, the inner scope does not inherit the ad unit of the
            // outer one; that returns when the inner scope ends.
            sdk::AdNetworkSdk::Scope second(inner);
            EXPECT_EQ(sdk::AdNetworkSdk::Current(), inner);
            EXPECT_EQ(sdk::AdNetworkSdk::Configuration().adUnitId, "");
        }
        EXPECT_EQ(sdk::AdNetworkSdk::Current(), outer);
        EXPECT_EQ(sdk::AdNetworkSdk::Configuration(), outerConfig);
    }
    EXPECT_EQ(sdk::AdNetworkSdk::Current(), before);
}

TEST(AdNetworkSdkTest, ConfigurationComesFromTheSettings) {
    // The network list has stray spaces and an empty entry on purpose: names are trimmed and the
    // gap between the two commas is dropped, leaving three.
    auto parsed = engine::Settings::Parse(
        R"({"adNetworkInitAdUnit": "init-unit", "adNetworkLogLevel": "debug",
            "adNetworkLocationAware": true, "adNetworkMediatedNetworks": " one, two ,,three"})",
        "test");
    ASSERT_TRUE(parsed.settings);
    auto config = sdk::AdNetworkConfiguration::FromSettings(*parsed.settings);
    EXPECT_EQ(config.adUnitId, "init-unit");
    EXPECT_EQ(config.logLevel, sdk::AdNetworkConfiguration::LogLevel::Debug);
    EXPECT_TRUE(config.locationAware);
    EXPECT_EQ(config.mediatedNetworks, (std::vector<std::string>{"one", "two", "three"}));

    // With no settings at all, each field keeps its default.
    auto empty = sdk::AdNetworkConfiguration::FromSettings(engine::Settings{});
    EXPECT_EQ(empty, sdk::AdNetworkConfiguration{});
}

TEST(AdNetworkSdkTest, AnUnknownLogLevelIsReported) {
    // Must exist before the configuration is read, or the warning would pass unseen.
    testing_support::LogCapture log;
    auto parsed = engine::Settings::Parse(R"({"adNetworkLogLevel": "loud"})", "test");
    ASSERT_TRUE(parsed.settings);
    auto config = sdk::AdNetworkConfiguration::FromSettings(*parsed.settings);
    EXPECT_EQ(config.logLevel, sdk::AdNetworkConfiguration::LogLevel::None);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Setting 'adNetworkLogLevel' should be debug, info or none, not "
                             "'loud'"));
}

// Asking for a load does not make an ad ready. Only the RewardedLoaded notification does, and
// showing the ad uses it up again.
TEST(AdNetworkSdkTest, ScriptedDoubleRecordsCallsAndFollowsItsNotifications) {
    sdk::ScriptedAdNetwork network;
    std::vector<std::string> loaded;
    auto subscription =
        network.Events().onRewardedLoaded.Subscribe([&](std::string id) { loaded.push_back(id); });
    network.EnableAdUnits(sdk::IAdNetworkSdk::AdFormat::Rewarded, {"r1", "r2"});
    network.LoadRewarded("r1", {});
    EXPECT_FALSE(network.HasRewarded("r1"));
    network.RewardedLoaded("r1");
    EXPECT_EQ(loaded, std::vector<std::string>{"r1"});
    EXPECT_TRUE(network.HasRewarded("r1"));
    network.ShowRewarded("r1", {});
    EXPECT_FALSE(network.HasRewarded("r1"));
    // Calls lists what was asked of the network, in order. RewardedLoaded is missing because it is
    // the network's own answer and not a request.
    EXPECT_EQ(network.Calls(), (std::vector<std::string>{"EnableAdUnits rewarded r1,r2",
                                                         "LoadRewarded r1", "ShowRewarded r1"}));
}

}  // namespace
