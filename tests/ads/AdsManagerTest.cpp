/*
 * Exercises AdsManager from the rotation replies through to the status each request is answered
 * with. A typical test sets replies, calls Ready to fetch them and initialise the scripted
 * network, makes a request, then fires the network's events by hand and compares the recorded
 * calls and answers. Replies have to be set before the manager fetches, and Ready clears the
 * calls, events and log, so tests about the start-up itself call Serve and MakeManager directly.
 * The last test uses the simulated network, driven by world time instead of by hand.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include "ads/AdPlacements.h"
#include "ads/AdsManagerFixture.h"
#include "ads/NetworkAdsMediator.h"
#include "sdk/adnetwork/SimulatedAdNetwork.h"

using ads_testing::AdsManagerTest;
using ads_testing::Answers;
using AdsModule::AdBlock;
using AdsModule::AdPlacements;
using AdsModule::AdsManager;
using AdsModule::AdStatus;

namespace {

// The log text expected by the shared ad unit test shows these two as 74838 and 74839.
constexpr int kX3 = AdPlacements::X3RewardPlacement;
constexpr int kPan = AdPlacements::TakePanRewardPlacement;

// Fetched is deliberately not awaited, so the manager has no blocks yet. The answer has to arrive
// within ShowReward itself, as nothing steps the world before it is checked.
TEST_F(AdsManagerTest, ARequestBeforeTheFetchCompletesHasNoBlocks) {
    Serve();
    AdsManager& manager = MakeManager({kX3});
    Answers answers;
    manager.ShowReward(kX3, answers.Callback());
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::NoLoadedBlocks});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AdManager No Loaded Blocks for rewarded"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AdManager ShowReward"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "AdManager ShowAd rewarded"));
    manager.ShowInterstitial(kX3, {});  // no callback: nothing to answer
}

// Checks both the filtering by provider and the order in which blocks reach the SDK. Ready is not
// used because it would clear the Initialise call expected here.
TEST_F(AdsManagerTest, HandsEachNetworkItsBlocksInPlacementAndReplyOrder) {
    Reply(kX3, {{24, "rewarded", "x3-a"}, {1, "rewarded", "other"}, {24, "rewarded", "x3-b"}});
    Reply(kPan, {{24, "interstitial", "pan-i"}, {24, "rewarded", "pan-r"}});
    Serve();
    AdsManager& manager = MakeManager({kX3, kPan});
    ASSERT_TRUE(Fetched(2));
    // One initialisation serves both placements, and no ad unit is enabled or loaded before the
    // SDK reports back.
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"Initialise "});

    std::vector<std::string> ids;
    std::vector<int> orders;
    for (const AdBlock& block : manager.AdBlocks) {
        ids.push_back(block.AdUnitId);
        orders.push_back(block.Order);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"x3-a", "x3-b", "pan-i", "pan-r"}));
    // Order is the position in the placement's whole reply, counting entries that were filtered
    // out: "x3-b" is third, so it has 2 although provider 1's entry at 1 was dropped. Each
    // placement starts again from 0.
    EXPECT_EQ(orders, (std::vector<int>{0, 2, 0, 1}));

    network->ClearCalls();
    network->Initialised();
    // All three formats are enabled before the first load, and banner is enabled even with no ad
    // units. Rewarded blocks of both placements load ahead of the interstitial.
    EXPECT_EQ(network->Calls(),
              (std::vector<std::string>{"EnableAdUnits rewarded x3-a,x3-b,pan-r",
                                        "EnableAdUnits interstitial pan-i", "EnableAdUnits banner",
                                        "LoadRewarded x3-a", "LoadRewarded x3-b",
                                        "LoadRewarded pan-r", "LoadInterstitial pan-i"}));
}

// Covers two ways to end up with nothing: a successful reply with empty data for kX3 and a "ret" 0
// reply for kPan. Both still count as fetched.
TEST_F(AdsManagerTest, WithoutBlocksNoMediatorAndNoSdkIsStarted) {
    Reply(kX3, {});
    Serve();  // kPan answers a failed reply
    AdsManager& manager = MakeManager({kX3, kPan});
    ASSERT_TRUE(Fetched(2));
    EXPECT_TRUE(manager.AdBlocks.empty());
    EXPECT_TRUE(network->Calls().empty());
    Answers answers;
    manager.ShowReward(kX3, answers.Callback());
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::NoLoadedBlocks});
}

TEST_F(AdsManagerTest, AnEmptyPlacementListAnswersAtOnce) {
    Serve();
    AdsManager& manager = MakeManager({});
    EXPECT_TRUE(manager.AdBlocks.empty());
    // Gives the world a step in which a request could have gone out before checking that none did.
    world.Step();
    EXPECT_EQ(RequestCount(), 0u);
    EXPECT_TRUE(network->Calls().empty());
}

TEST_F(AdsManagerTest, ShowsTheFirstLoadedBlockByOrder) {
    Reply(kX3, {{24, "rewarded", "first"}, {24, "rewarded", "second"}});
    AdsManager& manager = Ready({kX3});
    network->SetRewardedLoaded("first", true);
    network->SetRewardedLoaded("second", true);
    // The same blocks listed with their orders swapped and the later one first in the map.
    AdsModule::IAdsMediator::AdBlockMap swapped;
    swapped.Add(AdBlock("first", "rewarded", 24, kX3, 2));
    swapped.Add(AdBlock("second", "rewarded", 24, kX3, 0));
    manager.AdBlocks = swapped;
    manager.ShowReward(kX3, {});
    // Both blocks are loaded and "first" was added first, so just the lower Order, 0 against 2,
    // can make "second" the one shown.
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowRewarded second"});
}

TEST_F(AdsManagerTest, SkipsABlockThatIsNotLoaded) {
    Reply(kX3, {{24, "rewarded", "first"}, {24, "rewarded", "second"}});
    AdsManager& manager = Ready({kX3});
    network->SetRewardedLoaded("second", true);
    Answers answers;
    manager.ShowReward(kX3, answers.Callback());
    EXPECT_EQ(log.Count("AdManager skip block for rewarded"), 1);
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowRewarded second"});
    // The reward reported before the close is what makes the answer Ok; a close without one is
    // answered Closed, as CancelledRequestsAreNeverAnswered shows.
    network->RewardEarned("second");
    network->RewardedClosed("second");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
}

// With nothing ready, the request stays pending and the first block to load is played. The
// interstitial "i" is left out of the prefetch because the request is for a rewarded ad.
TEST_F(AdsManagerTest, NothingLoadedPrefetchesEveryBlockToPlayOnLoad) {
    Reply(kX3, {{24, "rewarded", "first"}, {24, "rewarded", "second"}, {24, "interstitial", "i"}});
    AdsManager& manager = Ready({kX3});
    Answers answers;
    manager.ShowReward(kX3, answers.Callback());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "AdManager no ad Block Founded for rewarded."));
    EXPECT_EQ(network->Calls(),
              (std::vector<std::string>{"LoadRewarded first", "LoadRewarded second"}));
    // No answer yet: the request is waiting for one of the two loads.
    EXPECT_TRUE(answers.got.empty());

    network->RewardedLoadFailed("first");
    EXPECT_TRUE(answers.got.empty()) << "the second block may still load";
    network->RewardedLoaded("second");
    EXPECT_EQ(network->CountCalls("ShowRewarded second"), 1);
    network->RewardEarned("second");
    network->RewardedClosed("second");
    // A load that finishes after the request was answered must neither show a second ad nor add a
    // second answer.
    network->RewardedLoaded("first");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
    EXPECT_EQ(network->CountCalls("ShowRewarded first"), 0);
}

// The failures arrive in the reverse of the block order, so the single Failed depends on all loads
// having failed and not on which one came last.
TEST_F(AdsManagerTest, EveryBlockFailingToLoadIsOneFailure) {
    Reply(kX3, {{24, "rewarded", "first"}, {24, "rewarded", "second"}});
    AdsManager& manager = Ready({kX3});
    Answers answers;
    manager.ShowReward(kX3, answers.Callback());
    network->RewardedLoadFailed("second");
    network->RewardedLoadFailed("first");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Failed});
}

// Two requests wait at once and one is cancelled, which shows that cancelling works per placement.
TEST_F(AdsManagerTest, CancelledRequestsAreNeverAnswered) {
    Reply(kX3, {{24, "rewarded", "x3"}});
    Reply(kPan, {{24, "rewarded", "pan"}});
    AdsManager& manager = Ready({kX3, kPan});
    Answers x3, pan;
    manager.ShowReward(kX3, x3.Callback());
    manager.ShowReward(kPan, pan.Callback());
    manager.CancelReward(kX3);
    // The cancelled load still completes, but it must no longer lead to a show.
    network->RewardedLoaded("x3");
    network->RewardedLoaded("pan");
    EXPECT_EQ(network->CountCalls("ShowRewarded x3"), 0);
    network->RewardedClosed("pan");
    EXPECT_TRUE(x3.got.empty());
    // "pan" was closed with no reward earned, hence Closed and not Ok.
    EXPECT_EQ(pan.got, std::vector<AdStatus>{AdStatus::Closed});
}

// Covers both paths: showing a block that is already loaded, and prefetching when none is.
TEST_F(AdsManagerTest, Interstitials) {
    Reply(kX3, {{24, "interstitial", "i1"}, {24, "interstitial", "i2"}});
    AdsManager& manager = Ready({kX3});
    Answers shown, loaded;
    network->SetInterstitialLoaded("i2", true);
    manager.ShowInterstitial(kX3, shown.Callback());
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowInterstitial i2"});
    // An interstitial is answered as soon as it is shown, without waiting for the dismissal.
    network->InterstitialShown("i2");
    EXPECT_EQ(shown.got, std::vector<AdStatus>{AdStatus::Ok});

    network->ClearCalls();
    manager.ShowInterstitial(kX3, loaded.Callback());
    // After being shown, "i2" no longer counts as loaded, so the second request prefetches both
    // blocks.
    EXPECT_EQ(network->Calls(),
              (std::vector<std::string>{"LoadInterstitial i1", "LoadInterstitial i2"}));
    network->InterstitialLoaded("i1");
    network->InterstitialDismissed("i1");
    EXPECT_EQ(loaded.got, std::vector<AdStatus>{AdStatus::Failed}) << "dismissed, never shown";
}

TEST_F(AdsManagerTest, CancelInterstitialDropsThePendingRequest) {
    Reply(kX3, {{24, "interstitial", "i1"}});
    AdsManager& manager = Ready({kX3});
    Answers answers;
    manager.ShowInterstitial(kX3, answers.Callback());
    manager.CancelInterstitial(kX3);
    // The load was still outstanding when the request was cancelled, so its completion must find
    // nothing to play.
    network->InterstitialLoaded("i1");
    EXPECT_EQ(network->CountCalls("ShowInterstitial i1"), 0);
    EXPECT_TRUE(answers.got.empty());
}

TEST_F(AdsManagerTest, BannerRequestsGoToTheMediatorAndAreNeverAnswered) {
    Reply(kX3, {{24, "banner", "b1"}});
    AdsManager& manager = Ready({kX3});
    Answers answers;
    manager.ShowBanner(kX3, answers.Callback());
    EXPECT_TRUE(log.Contains("AdManager ShowBanner"));
    EXPECT_TRUE(log.Contains("AdManager ShowAd banner"));
    // The banner is created at once, with no loaded check or prefetch before it.
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"CreateBanner b1"});
    EXPECT_TRUE(answers.got.empty());
}

TEST_F(AdsManagerTest, BlocksOfANetworkWithoutMediatorAreSkipped) {
    Reply(kX3, {{1, "rewarded", "other"}, {24, "rewarded", "ours"}});
    Reply(kPan, {{1, "rewarded", "only-other"}});
    // Allowing provider 1 lets its blocks past the filter, so all three are kept; they are turned
    // away later, when a request finds no mediator for them.
    AdsManager& manager = Ready({kX3, kPan}, {24, 1});
    EXPECT_EQ(manager.AdBlocks.size(), 3u);
    network->SetRewardedLoaded("ours", true);
    manager.ShowReward(kX3, {});
    EXPECT_EQ(log.Count("Mediator with id: 1 not implemented yet!"), 1);
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowRewarded ours"});

    // Only blocks nobody can serve: answered at once rather than never.
    log.Clear();
    Answers answers;
    manager.ShowReward(kPan, answers.Callback());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Mediator with id: 1 not implemented yet!"));
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::NoLoadedBlocks});
}

// AdBlocks is keyed by ad unit id, so three reply entries leave two blocks. Ready is avoided
// because it would clear the warning checked at the end.
TEST_F(AdsManagerTest, AnAdUnitListedByTwoPlacementsStaysWithTheFirst) {
    Reply(kX3, {{24, "rewarded", "shared"}});
    Reply(kPan, {{24, "rewarded", "shared"}, {24, "rewarded", "pan"}});
    Serve();
    AdsManager& manager = MakeManager({kX3, kPan});
    ASSERT_TRUE(Fetched(2));
    ASSERT_EQ(manager.AdBlocks.size(), 2u);
    EXPECT_EQ(manager.AdBlocks.Find("shared")->PlacementId, kX3);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "AdManager Ad unit shared is listed by placements 74838 and 74839; "
                             "placement 74838 keeps it"));
}

TEST_F(AdsManagerTest, InstanceIsTheLastManagerAndEmptyOnceDestroyed) {
    Serve();
    AdsManager& first = MakeManager({});
    EXPECT_EQ(AdsManager::Instance().Get(), &first);
    AdsManager& second = MakeManager({});
    EXPECT_EQ(AdsManager::Instance().Get(), &second);
    // The first manager is still alive, yet Instance() becomes empty and does not fall back to it.
    world.DestroyImmediate(second.gameObject());
    EXPECT_FALSE(AdsManager::Instance());
}

TEST_F(AdsManagerTest, StatisticsHandlerIsRegisteredAndDropped) {
    Reply(kX3, {{24, "rewarded", "r"}});
    AdsManager& manager = Ready({kX3});
    manager.ShowReward(kX3, {});
    // Ready cleared the events, so this single one comes from the request, which had to start
    // loading because nothing was ready.
    EXPECT_EQ(stats->events, std::vector<std::string>{"mopub/mo_pub_reward_loading_start_event"});
    AdsManager::SetAdStatisticHandler(nullptr);
    manager.ShowReward(kX3, {});
    EXPECT_EQ(stats->events.size(), 1u);
}

// The whole way, on game time: the rotation service, then the simulated network loads, shows
// and rewards.
TEST_F(AdsManagerTest, RewardedVideoOnTheSimulatedNetwork) {
    sdk::SimulatedAdNetwork::Options options;
    options.loadDelaySeconds = 0.5;
    options.showSeconds = 2;
    auto simulated = std::make_shared<sdk::SimulatedAdNetwork>(options);
    // Takes the place of the fixture's scripted network and has to be installed before the manager
    // is made, so that the manager initialises this one.
    sdk::AdNetworkSdk::Scope installed(simulated);
    world.AddSystem(*simulated);

    Reply(kX3, {{24, "rewarded", "sim"}});
    Serve();
    AdsManager& manager = MakeManager({kX3});
    ASSERT_TRUE(Fetched(1));
    // Asked for before anything has loaded: plays when it does.
    Answers early;
    world.Step();
    manager.ShowReward(kX3, early.Callback());
    // Matches the load delay of 0.5 s, so the pending request should now be playing; the following
    // 2 s are the length of the show.
    world.StepSeconds(0.5);
    EXPECT_TRUE(simulated->AdOnScreen());
    world.StepSeconds(2);
    EXPECT_EQ(early.got, std::vector<AdStatus>{AdStatus::Ok});

    // Reloaded after the close, so the next request shows at once.
    world.StepSeconds(1);
    log.Clear();
    Answers next;
    manager.ShowReward(kX3, next.Callback());
    EXPECT_FALSE(log.Contains("AdManager no ad Block Founded for rewarded."));
    // Slightly more than the 2 s show. An ad that had to load first would need 2.5 s and still be
    // unanswered here.
    world.StepSeconds(2.1);
    EXPECT_EQ(next.got, std::vector<AdStatus>{AdStatus::Ok});
    // The world outlives this test's local network, so the system is taken out first. The manager
    // is then destroyed while the simulated network is still installed.
    world.RemoveSystem(*simulated);
    world.DestroyImmediate(manager.gameObject());
}

}  // namespace
