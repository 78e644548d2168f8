/*
 * Checks that an interstitial trigger passes its placement on to the ads manager, and that
 * disabling the trigger withdraws a show still waiting for its ad. The scripted network records
 * the calls that get through.
 */
#include "ads/InterstitialTrigger.h"

#include <gtest/gtest.h>

#include "ads/AdsManagerFixture.h"

using AdsModule::InterstitialTrigger;

namespace {

constexpr int kPlacement = 74900;

class InterstitialTriggerTest : public ads_testing::AdsManagerTest {
protected:
    InterstitialTrigger& MakeTrigger() {
        return world.CreateObject("trigger").AddComponentWith<InterstitialTrigger>(
            [](InterstitialTrigger& t) { t.SetInterstitialBlocId(kPlacement); });
    }
};

// Ready is not called here, so the lookup of the manager fails. Disabling looks it up as well, in
// order to cancel, which is why the count rises from 1 to 2.
TEST_F(InterstitialTriggerTest, WithoutAManagerNothingIsRequested) {
    InterstitialTrigger& trigger = MakeTrigger();
    EXPECT_EQ(trigger.InterstitialBlocId(), kPlacement);
    trigger.ShowInterstitial();
    EXPECT_EQ(log.Count("No instance for AdsManager"), 1);
    trigger.SetEnabled(false);
    EXPECT_EQ(log.Count("No instance for AdsManager"), 2);
}

TEST_F(InterstitialTriggerTest, ShowsWithoutACallbackAndTheMediatorLogsTheOutcome) {
    Reply(kPlacement, {{24, "interstitial", "i1"}});
    Ready({kPlacement});
    InterstitialTrigger& trigger = MakeTrigger();
    network->SetInterstitialLoaded("i1", true);
    trigger.ShowInterstitial();
    EXPECT_TRUE(log.Contains("AdManager ShowInterstitial"));
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowInterstitial i1"});
    // The trigger passes no callback, so the mediator's log line is the only sign of the outcome.
    network->InterstitialShown("i1");
    EXPECT_TRUE(log.Contains("AdManager NetworkAdsMediator InterstitialOk i1"));
}

TEST_F(InterstitialTriggerTest, DisablingCancelsThePendingInterstitial) {
    Reply(kPlacement, {{24, "interstitial", "i1"}});
    Ready({kPlacement});
    InterstitialTrigger& trigger = MakeTrigger();
    trigger.ShowInterstitial();  // nothing ready: plays on load
    trigger.SetEnabled(false);
    // The ad arrives after the cancel; without the cancel this load would start the show.
    network->InterstitialLoaded("i1");
    EXPECT_EQ(network->CountCalls("ShowInterstitial i1"), 0);
}

}  // namespace
