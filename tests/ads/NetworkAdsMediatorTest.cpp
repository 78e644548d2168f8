/*
 * Drives the mediator against a scripted ad SDK. A test calls the mediator, raises SDK
 * notifications by hand in a chosen order, and then compares the SDK calls, the answers given to
 * callbacks, the statistics events and the log. The mediator has to be handed its blocks and the
 * SDK has to report itself initialised before shows go out, which the fixture's start helpers take
 * care of. From then on a show is settled by notifications for its ad unit, while a play-on-load
 * request is settled for its placement as a whole.
 */
#include "ads/NetworkAdsMediator.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ads/AdStatisticService.h"
#include "ads/AdTestDoubles.h"
#include "ads/IAdStatistic.h"
#include "engine/render/Screen.h"
#include "sdk/adnetwork/AdNetworkSdk.h"
#include "sdk/adnetwork/ScriptedAdNetwork.h"
#include "support/WorldFixture.h"

using AdsModule::AdBlock;
using AdsModule::AdStatus;
using AdsModule::IAdsMediator;
using AdsModule::NetworkAdsMediator;

namespace {

using ads_testing::Answers;
using ads_testing::StatRecorder;

constexpr int kPlacementA = 74838;
constexpr int kPlacementB = 74839;

// The order of the members matters: the scope is built from network and config, and the mediator
// is created after the scope. Destruction runs in reverse, so the mediator goes while the SDK
// double is still installed.
class NetworkAdsMediatorTest : public testing_support::WorldTest {
protected:
    NetworkAdsMediatorTest() { AdsModule::Statistics::AdStatisticService::SetHandler(stats); }
    // The handler is shared by the whole process, so it is cleared here to keep later tests from
    // reporting to this test's recorder.
    ~NetworkAdsMediatorTest() override {
        AdsModule::Statistics::AdStatisticService::SetHandler(nullptr);
    }

    static AdBlock Rewarded(std::string id, int placement, int order = 0) {
        // 24 is the provider whose blocks this mediator loads; the first test shows that a block
        // with provider 1 is kept but not loaded.
        return AdBlock(std::move(id), "rewarded", 24, placement, order);
    }
    static AdBlock Interstitial(std::string id, int placement, int order = 0) {
        return AdBlock(std::move(id), "interstitial", 24, placement, order);
    }

    // Blocks handed over and the SDK initialised, with the start-up calls forgotten.
    void Start(std::vector<AdBlock> list) {
        IAdsMediator::AdBlockMap blocks;
        for (AdBlock& block : list)
            blocks.Add(std::move(block));
        // The blocks go in first, because the initialised notification is what makes the mediator
        // load them.
        mediator->Initilalize(blocks);
        network->Initialised();
        // Start-up already loads each rewarded and interstitial block once. Clearing here lets the
        // tests count only the loads they cause themselves.
        network->ClearCalls();
        stats->events.clear();
    }

    // The usual set: two rewarded units and an interstitial for placement A, one rewarded for B.
    void StartUsual() {
        Start({Rewarded("r1", kPlacementA, 0), Rewarded("r2", kPlacementA, 1),
               Rewarded("r3", kPlacementB, 0), Interstitial("i1", kPlacementA, 0)});
    }

    static sdk::AdNetworkConfiguration Config() {
        sdk::AdNetworkConfiguration config;
        config.adUnitId = "init-unit";
        config.mediatedNetworks = {"other"};
        return config;
    }

    // A new SDK double and a new mediator, for the next case of a table.
    void Fresh() {
        // The mediator goes first, while its SDK is still installed. The recorder is not replaced;
        // Start empties it.
        mediator = nullptr;
        network = std::make_shared<sdk::ScriptedAdNetwork>();
        // The old scope must end before the new one is made. A direct assignment would construct
        // the new scope first and destroy the old one afterwards, so their lifetimes would
        // overlap.
        scope = nullptr;
        scope = std::make_unique<sdk::AdNetworkSdk::Scope>(network, config);
        mediator = std::make_unique<NetworkAdsMediator>();
    }

    std::shared_ptr<sdk::ScriptedAdNetwork> network = std::make_shared<sdk::ScriptedAdNetwork>();
    sdk::AdNetworkConfiguration config = Config();
    std::shared_ptr<StatRecorder> stats = std::make_shared<StatRecorder>();
    std::unique_ptr<sdk::AdNetworkSdk::Scope> scope =
        std::make_unique<sdk::AdNetworkSdk::Scope>(network, config);
    std::unique_ptr<NetworkAdsMediator> mediator = std::make_unique<NetworkAdsMediator>();
};

TEST_F(NetworkAdsMediatorTest, StartsTheSdkThenLoadsEveryBlockAndShowsTheFirstBanner) {
    IAdsMediator::AdBlockMap blocks;
    blocks.Add(Rewarded("r1", kPlacementA));
    blocks.Add(AdBlock("b1", "banner", 24, kPlacementA, 1));
    blocks.Add(Interstitial("i1", kPlacementA, 2));
    blocks.Add(AdBlock("x1", "rewarded", 1, kPlacementA, 3));  // another network's block
    blocks.Add(Rewarded("r2", kPlacementB));
    blocks.Add(AdBlock("b2", "banner", 24, kPlacementB, 1));

    // Before the SDK answers, the only call is the initialisation itself; enabling and loading
    // wait for the notification.
    mediator->Initilalize(blocks);
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"Initialise init-unit"});
    EXPECT_EQ(network->configuration(), config);
    EXPECT_EQ(mediator->NetworkAdBlocks().size(), 6u) << "other networks' blocks are kept";

    network->ClearCalls();
    network->Initialised();
    // Ad units are enabled by kind before anything is loaded. x1 appears nowhere, although it
    // counts among the six stored blocks, and of the two banners just the first is created.
    EXPECT_EQ(network->Calls(), (std::vector<std::string>{
                                    "EnableAdUnits rewarded r1,r2", "EnableAdUnits interstitial i1",
                                    "EnableAdUnits banner b1,b2", "LoadRewarded r1",
                                    "LoadRewarded r2", "LoadInterstitial i1", "CreateBanner b1"}));
    for (const sdk::AdRequestOptions& options : network->rewardedRequests()) {
        EXPECT_EQ(options, sdk::AdRequestOptions{});
        // The literal values pin the defaults down. Comparing with a default-constructed object
        // alone would still pass if the defaults changed.
        EXPECT_EQ(options.latitude, 99999);
        EXPECT_EQ(options.longitude, 99999);
    }
    ASSERT_EQ(network->bannerRequests().size(), 1u);
    const auto& banner = network->bannerRequests().front();
    EXPECT_EQ(banner.position, sdk::IAdNetworkSdk::BannerPosition::BottomCenter);
    EXPECT_EQ(banner.maxWidth, static_cast<float>(engine::Screen::width()));
    EXPECT_EQ(banner.maxHeight, 90.0f);
    // Three loads give three events; creating the banner adds none.
    EXPECT_EQ(stats->events,
              (std::vector<std::string>{"mopub/mo_pub_reward_loading_start_event",
                                        "mopub/mo_pub_reward_loading_start_event",
                                        "mopub/mo_pub_interstitial_loading_start_event"}));
}

// Once the SDK has started, a second list is ignored as a whole: it is neither loaded nor merged,
// so r1 remains the single stored block.
TEST_F(NetworkAdsMediatorTest, InitialisingAgainAfterTheSdkStartedKeepsTheEarlierBlocks) {
    Start({Rewarded("r1", kPlacementA)});
    IAdsMediator::AdBlockMap later;
    later.Add(Rewarded("other", kPlacementB));
    mediator->Initilalize(later);
    EXPECT_TRUE(network->Calls().empty());
    ASSERT_EQ(mediator->NetworkAdBlocks().size(), 1u);
    EXPECT_TRUE(mediator->NetworkAdBlocks().Contains("r1"));
}

// If each call registered its own listener, each notification would be handled twice. That would
// show as two loads at start-up and two reloads after the close, so the counts of 1 and then 2
// rule it out.
TEST_F(NetworkAdsMediatorTest, InitialisingTwiceBeforeTheSdkAnswersListensOnce) {
    IAdsMediator::AdBlockMap blocks;
    blocks.Add(Rewarded("r1", kPlacementA));
    mediator->Initilalize(blocks);
    mediator->Initilalize(blocks);
    network->Initialised();
    EXPECT_EQ(network->CountCalls("LoadRewarded r1"), 1);

    Answers answers;
    network->SetRewardedLoaded("r1", true);
    mediator->ShowReward("r1", answers.Callback());
    network->RewardEarned("r1");
    network->RewardedClosed("r1");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
    EXPECT_EQ(network->CountCalls("LoadRewarded r1"), 2) << "one reload, not two";
}

TEST_F(NetworkAdsMediatorTest, AMediatorMadeAfterTheSdkStartedStartsAtOnce) {
    Start({Rewarded("r1", kPlacementA)});
    // A later ads manager with a mediator of its own, the first one gone.
    mediator = std::make_unique<NetworkAdsMediator>();
    IAdsMediator::AdBlockMap blocks;
    blocks.Add(Rewarded("r9", kPlacementA));
    mediator->Initilalize(blocks);
    // There is no Initialise call, because the mediator finds the SDK already running and loads
    // straight away. Kinds without blocks are still enabled, with an empty list.
    EXPECT_EQ(network->Calls(),
              (std::vector<std::string>{"EnableAdUnits rewarded r9", "EnableAdUnits interstitial",
                                        "EnableAdUnits banner", "LoadRewarded r9"}));
    Answers answers;
    network->RewardedLoaded("r9");
    mediator->ShowReward("r9", answers.Callback());
    network->RewardEarned("r9");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
}

TEST_F(NetworkAdsMediatorTest, HasAsksTheSdkAndBannersAreAlwaysThere) {
    StartUsual();
    EXPECT_FALSE(mediator->HasReward("r1"));
    EXPECT_FALSE(mediator->HasInterstitial("i1"));
    network->RewardedLoaded("r1");
    network->InterstitialLoaded("i1");
    EXPECT_TRUE(mediator->HasReward("r1"));
    EXPECT_TRUE(mediator->HasInterstitial("i1"));
    // Unlike the other two questions, this one does not depend on a loaded ad or even on a known
    // id.
    EXPECT_TRUE(mediator->HasBanner("anything"));
}

// What one rewarded show reports for a sequence of SDK notifications.
enum class Note { Shown, Clicked, Leaving, Reward, Closed, FailedToPlay, LoadFailed, Expired };

// Turns a table entry into a call on the SDK double. The switch has no default, so a compiler that
// checks enum switches can point out a new Note that is not handled here.
void Deliver(sdk::ScriptedAdNetwork& network, Note note, const std::string& id) {
    switch (note) {
        case Note::Shown:
            return network.RewardedShown(id);
        case Note::Clicked:
            return network.RewardedClicked(id);
        case Note::Leaving:
            return network.LeavingApplication(id);
        case Note::Reward:
            return network.RewardEarned(id);
        case Note::Closed:
            return network.RewardedClosed(id);
        case Note::FailedToPlay:
            return network.RewardedPlayFailed(id);
        case Note::LoadFailed:
            return network.RewardedLoadFailed(id);
        case Note::Expired:
            return network.RewardedExpired(id);
    }
}

// A show is answered once, by whichever comes first of reward, close or failure, and later
// notifications cannot change that answer. Reloads are counted separately: a failure to play and a
// close each ask for a new ad, so the two together give 2, while a failed load gives 0 and so does
// not retry itself. Expiry also reloads but leaves the running show alone.
TEST_F(NetworkAdsMediatorTest, RewardedShowOutcomes) {
    struct Case {
        const char* name;
        std::vector<Note> notes;
        std::vector<AdStatus> answers;
        // Number of loads of r1 asked for after the show was requested.
        int reloads;
    };
    const Case cases[] = {
        {"reward then close", {Note::Shown, Note::Reward, Note::Closed}, {AdStatus::Ok}, 1},
        {"close without reward", {Note::Shown, Note::Closed}, {AdStatus::Closed}, 1},
        {"a reward after the close is too late",
         {Note::Shown, Note::Closed, Note::Reward},
         {AdStatus::Closed},
         1},
        {"two rewards", {Note::Shown, Note::Reward, Note::Reward, Note::Closed}, {AdStatus::Ok}, 1},
        {"clicks and leaving change nothing",
         {Note::Shown, Note::Clicked, Note::Leaving, Note::Reward, Note::Closed},
         {AdStatus::Ok},
         1},
        {"failed to play", {Note::FailedToPlay}, {AdStatus::Failed}, 1},
        {"failed to play, then closed", {Note::FailedToPlay, Note::Closed}, {AdStatus::Failed}, 2},
        {"a load failure ends the show", {Note::LoadFailed, Note::Reward}, {AdStatus::Failed}, 0},
        {"expiry during the show reloads only",
         {Note::Shown, Note::Expired, Note::Reward, Note::Closed},
         {AdStatus::Ok},
         2},
        {"shown only: no answer yet", {Note::Shown}, {}, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new SDK double and mediator, so a show left open, as in the last case,
        // cannot make the next one be refused.
        Fresh();
        StartUsual();
        network->SetRewardedLoaded("r1", true);
        Answers answers;
        mediator->ShowReward("r1", answers.Callback());
        EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowRewarded r1"}) << c.name;
        // Forgetting the first show lets the last expectation prove that no notification starts
        // another.
        network->ClearCalls();
        for (Note note : c.notes)
            Deliver(*network, note, "r1");
        EXPECT_EQ(answers.got, c.answers) << c.name;
        EXPECT_EQ(network->CountCalls("LoadRewarded r1"), c.reloads) << c.name;
        EXPECT_EQ(network->CountCalls("ShowRewarded r1"), 0) << c.name;
    }
}

// Failed is delivered as a failed load. There is no note for a reward, since an interstitial has
// already succeeded once it is shown.
enum class InterNote { Shown, Clicked, Dismissed, Failed, Expired };

// Being shown settles an interstitial as Ok, so a later dismissal only causes the reload. A
// dismissal with no showing before it counts as Failed. After a failure the late Shown finds no
// callback left, and after an expiry the show is still open and can succeed.
TEST_F(NetworkAdsMediatorTest, InterstitialShowOutcomes) {
    struct Case {
        const char* name;
        std::vector<InterNote> notes;
        std::vector<AdStatus> answers;
        int reloads;
    };
    const Case cases[] = {
        {"shown is success", {InterNote::Shown}, {AdStatus::Ok}, 0},
        {"shown then dismissed", {InterNote::Shown, InterNote::Dismissed}, {AdStatus::Ok}, 1},
        {"dismissed without being shown", {InterNote::Dismissed}, {AdStatus::Failed}, 1},
        {"failed", {InterNote::Failed, InterNote::Shown}, {AdStatus::Failed}, 0},
        {"clicked",
         {InterNote::Shown, InterNote::Clicked, InterNote::Dismissed},
         {AdStatus::Ok},
         1},
        {"expired reloads", {InterNote::Expired, InterNote::Shown}, {AdStatus::Ok}, 1},
    };
    for (const Case& c : cases) {
        Fresh();
        StartUsual();
        network->SetInterstitialLoaded("i1", true);
        Answers answers;
        mediator->ShowInterstitial("i1", answers.Callback());
        EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowInterstitial i1"}) << c.name;
        for (InterNote note : c.notes) {
            switch (note) {
                case InterNote::Shown:
                    network->InterstitialShown("i1");
                    break;
                case InterNote::Clicked:
                    network->InterstitialClicked("i1");
                    break;
                case InterNote::Dismissed:
                    network->InterstitialDismissed("i1");
                    break;
                case InterNote::Failed:
                    network->InterstitialLoadFailed("i1");
                    break;
                case InterNote::Expired:
                    network->InterstitialExpired("i1");
                    break;
            }
        }
        EXPECT_EQ(answers.got, c.answers) << c.name;
        // The calls were not cleared after the show, which does no harm, because the show itself
        // is not a load.
        EXPECT_EQ(network->CountCalls("LoadInterstitial i1"), c.reloads) << c.name;
    }
}

// A show asked for too early is dropped without any answer, not even Failed, so a caller must not
// wait for its callback in that state.
TEST_F(NetworkAdsMediatorTest, ShowsBeforeTheSdkIsInitialisedOnlyLog) {
    IAdsMediator::AdBlockMap blocks;
    blocks.Add(Rewarded("r1", kPlacementA));
    mediator->Initilalize(blocks);
    network->ClearCalls();
    Answers answers;
    mediator->ShowReward("r1", answers.Callback());
    mediator->ShowInterstitial("i1", answers.Callback());
    mediator->ShowBanner("b1", answers.Callback());
    EXPECT_TRUE(network->Calls().empty());
    // Shows that the early request left nothing behind which a later notification could answer.
    network->RewardEarned("r1");
    EXPECT_TRUE(answers.got.empty());
    // Loads go out whatever the state; the SDK's answer settles them.
    mediator->PrefetchReward(Rewarded("r1", kPlacementA), true, answers.Callback());
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"LoadRewarded r1"});
    network->RewardedLoadFailed("r1");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Failed});
}

// One ad unit can have one show under way. The second request is answered Failed at once and never
// reaches the SDK, and the first keeps its callback and gets the real outcome.
TEST_F(NetworkAdsMediatorTest, ASecondShowOfTheSameAdUnitIsRefusedAndAnswered) {
    StartUsual();
    network->SetRewardedLoaded("r1", true);
    Answers first, second;
    mediator->ShowReward("r1", first.Callback());
    mediator->ShowReward("r1", second.Callback());
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Warning, "Reward video with id r1 already in proccessing"));
    EXPECT_EQ(network->CountCalls("ShowRewarded r1"), 1)
        << "a second show would end the first as failed and lose its reward";
    EXPECT_EQ(second.got, std::vector<AdStatus>{AdStatus::Failed});
    network->RewardEarned("r1");
    network->RewardedClosed("r1");
    EXPECT_EQ(first.got, std::vector<AdStatus>{AdStatus::Ok});
    // Still a single answer: the notifications for the running show do not reach the refused
    // caller.
    EXPECT_EQ(second.got, std::vector<AdStatus>{AdStatus::Failed});

    network->SetInterstitialLoaded("i1", true);
    Answers third, fourth;
    mediator->ShowInterstitial("i1", third.Callback());
    mediator->ShowInterstitial("i1", fourth.Callback());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Interstitial video with id i1 already in proccessing"));
    EXPECT_EQ(network->CountCalls("ShowInterstitial i1"), 1);
    EXPECT_EQ(fourth.got, std::vector<AdStatus>{AdStatus::Failed});
    network->InterstitialShown("i1");
    EXPECT_EQ(third.got, std::vector<AdStatus>{AdStatus::Ok});
}

// The mediator passes on an id it has no block for, but keeps no callback for it and does not
// reload it. A caller with a wrong id therefore hears nothing.
TEST_F(NetworkAdsMediatorTest, AShowOfAnUnknownAdUnitIsAskedForButNeverAnswered) {
    StartUsual();
    Answers answers;
    mediator->ShowReward("stranger", answers.Callback());
    EXPECT_EQ(network->Calls(), std::vector<std::string>{"ShowRewarded stranger"});
    network->RewardEarned("stranger");
    network->RewardedClosed("stranger");
    EXPECT_TRUE(answers.got.empty());
    EXPECT_EQ(network->CountCalls("LoadRewarded stranger"), 0);
}

// The order of the blocks does not decide which one plays. r2 has order 1 and r1 has order 0, yet
// r2 loads first and is shown.
TEST_F(NetworkAdsMediatorTest, PlayOnLoadShowsTheFirstAdUnitOfThePlacementToLoad) {
    StartUsual();
    Answers answers;
    // The second argument asks for the ad to be played as soon as it loads. Both requests belong
    // to placement A and are settled together.
    mediator->PrefetchReward(Rewarded("r1", kPlacementA, 0), true, answers.Callback());
    mediator->PrefetchReward(Rewarded("r2", kPlacementA, 1), true, answers.Callback());
    network->RewardedLoaded("r2");
    EXPECT_EQ(network->CountCalls("ShowRewarded r2"), 1);
    // By now the placement's request has been used up by r2, so this load must not start a second
    // show.
    network->RewardedLoaded("r1");
    EXPECT_EQ(network->CountCalls("ShowRewarded r1"), 0) << "r1 stays loaded for later";
    EXPECT_TRUE(mediator->HasReward("r1"));
    network->RewardEarned("r2");
    network->RewardedClosed("r2");
    // One answer in all, although the callback was handed over twice.
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
}

// A single failed load stays silent as long as another ad unit of the placement may still load.
// With r1 and r2 both failing, the caller gets one Failed rather than two. A failure that arrives
// after the other unit began to play does not touch that show.
TEST_F(NetworkAdsMediatorTest, PlayOnLoadFailsOnlyWhenEveryAdUnitOfThePlacementFailed) {
    struct Case {
        const char* name;
        // Per step: the ad unit and whether it loads (else fails).
        std::vector<std::pair<std::string, bool>> loads;
        std::vector<AdStatus> answersBeforeShowEnds;
        // Null when no ad unit gets to play.
        const char* shown;
    };
    const Case cases[] = {
        {"first fails, second loads", {{"r1", false}, {"r2", true}}, {}, "r2"},
        {"second fails, first loads", {{"r2", false}, {"r1", true}}, {}, "r1"},
        {"both fail", {{"r1", false}, {"r2", false}}, {AdStatus::Failed}, nullptr},
        {"a failure after the show began", {{"r1", true}, {"r2", false}}, {}, "r1"},
    };
    for (const Case& c : cases) {
        Fresh();
        StartUsual();
        Answers answers;
        mediator->PrefetchReward(Rewarded("r1", kPlacementA, 0), true, answers.Callback());
        mediator->PrefetchReward(Rewarded("r2", kPlacementA, 1), true, answers.Callback());
        for (const auto& [id, loads] : c.loads) {
            if (loads)
                network->RewardedLoaded(id);
            else
                network->RewardedLoadFailed(id);
        }
        EXPECT_EQ(answers.got, c.answersBeforeShowEnds) << c.name;
        if (!c.shown) {
            EXPECT_EQ(
                network->CountCalls("ShowRewarded r1") + network->CountCalls("ShowRewarded r2"), 0)
                << c.name;
            continue;
        }
        EXPECT_EQ(network->CountCalls(std::string("ShowRewarded ") + c.shown), 1) << c.name;
        // Closing without a reward has to come back as Closed, which proves that the waiting
        // callback was carried over into the show.
        network->RewardedClosed(c.shown);
        EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Closed}) << c.name;
    }
}

// Requests are tied to the ad unit as well as to the placement. r1 and r2 share placement A, but
// only r2 was asked for, so the arrival of r1 must neither play nor use up the request.
TEST_F(NetworkAdsMediatorTest, AnAdUnitLoadingWithNothingWaitingLeavesThePlacementsRequestAlone) {
    StartUsual();
    Answers answers;
    mediator->PrefetchReward(Rewarded("r2", kPlacementA, 1), true, answers.Callback());
    // r1's start-up load comes in; nobody waits for r1 itself.
    network->RewardedLoaded("r1");
    EXPECT_EQ(network->CountCalls("ShowRewarded r1"), 0);
    network->RewardedLoaded("r2");
    EXPECT_EQ(network->CountCalls("ShowRewarded r2"), 1);
    network->RewardEarned("r2");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
}

// Both requests send a load, hence the count of 2, but the first callback stays in place. The
// second one is dropped without an answer, so a caller cannot replace a waiting callback by asking
// again.
TEST_F(NetworkAdsMediatorTest, ASecondPlayOnLoadRequestKeepsTheFirstCallback) {
    StartUsual();
    Answers first, second;
    mediator->PrefetchReward(Rewarded("r3", kPlacementB), true, first.Callback());
    mediator->PrefetchReward(Rewarded("r3", kPlacementB), true, second.Callback());
    EXPECT_EQ(network->CountCalls("LoadRewarded r3"), 2);
    network->RewardedLoaded("r3");
    network->RewardEarned("r3");
    EXPECT_EQ(first.got, std::vector<AdStatus>{AdStatus::Ok});
    EXPECT_TRUE(second.got.empty());
}

TEST_F(NetworkAdsMediatorTest, PlayOnLoadIntoAShowUnderWayIsAnsweredAtOnce) {
    StartUsual();
    network->SetRewardedLoaded("r3", true);
    Answers showing, waiting;
    mediator->ShowReward("r3", showing.Callback());
    mediator->PrefetchReward(Rewarded("r3", kPlacementB), true, waiting.Callback());
    network->RewardedLoaded("r3");  // the next ad arrives while the first still plays
    EXPECT_EQ(network->CountCalls("ShowRewarded r3"), 1);
    // The waiting request cannot play, because r3 is already showing, so it is failed rather than
    // left waiting. The running show keeps its own callback and still earns its reward below.
    EXPECT_EQ(waiting.got, std::vector<AdStatus>{AdStatus::Failed});
    network->RewardEarned("r3");
    EXPECT_EQ(showing.got, std::vector<AdStatus>{AdStatus::Ok});
    EXPECT_TRUE(mediator->HasReward("r3")) << "the new ad stays for the next request";
}

// Sets up three requests: r1 waiting and r2 showing for placement A, and r3 waiting for placement
// B. Cancelling A must forget both of the first two and leave the third.
TEST_F(NetworkAdsMediatorTest, CancelDropsThePlacementsRequestsWithoutAnswering) {
    StartUsual();
    Answers a, b, shown;
    mediator->PrefetchReward(Rewarded("r1", kPlacementA, 0), true, a.Callback());
    mediator->PrefetchReward(Rewarded("r3", kPlacementB, 0), true, b.Callback());
    network->SetRewardedLoaded("r2", true);
    mediator->ShowReward("r2", shown.Callback());
    network->ClearCalls();

    mediator->CancelReward(kPlacementA);
    // r1 would have played on this load, and the reward for r2 would have been an answer; after
    // the cancel neither happens.
    network->RewardedLoaded("r1");
    network->RewardEarned("r2");
    network->RewardedClosed("r2");
    EXPECT_EQ(network->CountCalls("ShowRewarded r1"), 0);
    EXPECT_TRUE(a.got.empty());
    EXPECT_TRUE(shown.got.empty());

    network->RewardedLoaded("r3");
    network->RewardedClosed("r3");
    EXPECT_EQ(b.got, std::vector<AdStatus>{AdStatus::Closed}) << "other placements go on";
}

// The two kinds are cancelled separately even when they share a placement, so the reward request
// for A survives.
TEST_F(NetworkAdsMediatorTest, CancelInterstitialDropsOnlyInterstitials) {
    StartUsual();
    Answers interstitial, reward;
    mediator->PrefetchInterstitial(Interstitial("i1", kPlacementA), true, interstitial.Callback());
    mediator->PrefetchReward(Rewarded("r1", kPlacementA), true, reward.Callback());
    mediator->CancelInterstitial(kPlacementA);
    network->InterstitialLoaded("i1");
    network->RewardedLoaded("r1");
    EXPECT_EQ(network->CountCalls("ShowInterstitial i1"), 0);
    EXPECT_EQ(network->CountCalls("ShowRewarded r1"), 1);
    // Raised although i1 was never shown, to prove that no callback for it is left behind.
    network->InterstitialShown("i1");
    network->RewardEarned("r1");
    EXPECT_TRUE(interstitial.got.empty());
    EXPECT_EQ(reward.got, std::vector<AdStatus>{AdStatus::Ok});
}

TEST_F(NetworkAdsMediatorTest, InterstitialPlayOnLoad) {
    Start({Interstitial("i1", kPlacementA, 0), Interstitial("i2", kPlacementA, 1)});
    Answers answers;
    mediator->PrefetchInterstitial(Interstitial("i1", kPlacementA, 0), true, answers.Callback());
    mediator->PrefetchInterstitial(Interstitial("i2", kPlacementA, 1), true, answers.Callback());
    network->InterstitialLoadFailed("i1");
    // i1 has failed, but i2 can still load, so there is no answer yet.
    EXPECT_TRUE(answers.got.empty());
    network->InterstitialLoaded("i2");
    EXPECT_EQ(network->CountCalls("ShowInterstitial i2"), 1);
    network->InterstitialShown("i2");
    network->InterstitialDismissed("i2");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
}

// The mediator has to forget a finished request before it calls back. If the old entry were still
// there, the retry would be refused as already running; if it were removed only afterwards, the
// retry's own entry would be lost with it.
TEST_F(NetworkAdsMediatorTest, ACallbackMayAskAgainForTheSameAdUnit) {
    StartUsual();
    // Failed to play, and the caller retries at once from inside its callback.
    Answers retry;
    network->SetRewardedLoaded("r3", true);
    mediator->ShowReward("r3", [&](AdStatus status) {
        EXPECT_EQ(status, AdStatus::Failed);
        network->SetRewardedLoaded("r3", true);
        mediator->ShowReward("r3", retry.Callback());
    });
    network->RewardedPlayFailed("r3");
    // This reward belongs to the retry, since the first show already ended as Failed.
    network->RewardEarned("r3");
    EXPECT_EQ(retry.got, std::vector<AdStatus>{AdStatus::Ok});

    // Every load failed, and the caller asks again from inside its callback.
    Answers again;
    // The same rule for waiting requests: the new one is made while the failure of the old one is
    // still being handled, and it must survive to play when r3 loads.
    mediator->PrefetchReward(Rewarded("r3", kPlacementB), true, [&](AdStatus status) {
        EXPECT_EQ(status, AdStatus::Failed);
        mediator->PrefetchReward(Rewarded("r3", kPlacementB), true, again.Callback());
    });
    network->RewardedLoadFailed("r3");
    network->RewardedLoaded("r3");
    network->RewardedClosed("r3");
    EXPECT_EQ(again.got, std::vector<AdStatus>{AdStatus::Closed});
}

// The cancel runs inside the callback, while the mediator is still handling the reward. The
// handling must cope with its entries vanishing, and the close that follows must not produce a
// second answer.
TEST_F(NetworkAdsMediatorTest, ACallbackMayCancelItsPlacement) {
    StartUsual();
    network->SetRewardedLoaded("r1", true);
    Answers answers;
    mediator->ShowReward("r1", [&](AdStatus status) {
        answers.got.push_back(status);
        mediator->CancelReward(kPlacementA);
    });
    network->RewardEarned("r1");
    network->RewardedClosed("r1");
    EXPECT_EQ(answers.got, std::vector<AdStatus>{AdStatus::Ok});
}

// Events follow the notifications, not the show: the expiry and both failures are recorded
// although the show is over. A failed load and a failed play send the same event, but only the
// failed play is followed by a new load, which explains the last three entries.
TEST_F(NetworkAdsMediatorTest, StatisticsEventsOfARewardedShow) {
    StartUsual();
    Answers answers;
    mediator->PrefetchReward(Rewarded("r3", kPlacementB), true, answers.Callback());
    network->RewardedLoaded("r3");
    network->RewardedShown("r3");
    network->RewardedClicked("r3");
    network->RewardEarned("r3");
    network->RewardedClosed("r3");
    network->RewardedExpired("r3");
    network->RewardedLoadFailed("r3");
    network->RewardedPlayFailed("r3");
    EXPECT_EQ(
        stats->events,
        (std::vector<std::string>{
            "mopub/mo_pub_reward_loading_start_event", "mopub/mo_pub_reward_loading_finish_event",
            "mopub/mo_pub_reward_start_play_event", "mopub/mo_pub_reward_click_event",
            "mopub/mo_pub_reward_get_prize_event", "mopub/mo_pub_reward_close_event",
            "mopub/mo_pub_reward_loading_start_event",  // reload after the close
            "mopub/mo_pub_reward_loading_start_event",  // reload after the expiry
            "mopub/mo_pub_reward_fail_event", "mopub/mo_pub_reward_fail_event",
            "mopub/mo_pub_reward_loading_start_event"}));  // reload after failing to play
}

TEST_F(NetworkAdsMediatorTest, StatisticsEventsOfAnInterstitialShow) {
    StartUsual();
    network->InterstitialLoaded("i1");
    // The empty callback is allowed: the show goes through and its events are recorded without
    // anyone to answer.
    mediator->ShowInterstitial("i1", {});
    network->InterstitialShown("i1");
    network->InterstitialClicked("i1");
    network->InterstitialDismissed("i1");
    network->InterstitialExpired("i1");
    network->InterstitialLoadFailed("i1");
    // The close and the expiry each bring a loading start. The failed load brings none, so the
    // list ends with the failure.
    EXPECT_EQ(stats->events,
              (std::vector<std::string>{"mopub/mo_pub_interstitial_loading_finish_event",
                                        "mopub/mo_pub_interstitial_start_play_event",
                                        "mopub/mo_pub_interstitial_click_event",
                                        "mopub/mo_pub_interstitial_close_event",
                                        "mopub/mo_pub_interstitial_loading_start_event",
                                        "mopub/mo_pub_interstitial_loading_start_event",
                                        "mopub/mo_pub_interstitial_fail_event"}));
}

// Reloads are made from the stored blocks, so a notification for an id without a block has nothing
// to load. The list of calls must stay completely empty.
TEST_F(NetworkAdsMediatorTest, NotificationsOfUnknownAdUnitsReloadNothing) {
    StartUsual();
    network->RewardedClosed("stranger");
    network->RewardedExpired("stranger");
    network->RewardedPlayFailed("stranger");
    network->InterstitialDismissed("stranger");
    network->InterstitialExpired("stranger");
    EXPECT_TRUE(network->Calls().empty());
}

TEST_F(NetworkAdsMediatorTest, FailedToPlayIsLoggedWithTheAdUnitAndTheError) {
    StartUsual();
    network->RewardedPlayFailed("r1", "codec missing");
    // Looks for the parts of the message instead of its full text, so the wording may change as
    // long as the line starts with the AdManager prefix and names both the ad unit and the error.
    bool found = false;
    for (const auto& line : log.lines)
        if (line.text.rfind("AdManager ", 0) == 0 && line.text.find("r1") != std::string::npos &&
            line.text.find("codec missing") != std::string::npos)
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(NetworkAdsMediatorTest, ImpressionsAreGatheredUnderTheirKeys) {
    sdk::ImpressionData data{"group-7", "net", "np-1", 0.25, "exact"};
    engine::VariantMap expected{{"ad_placement_id", std::string("group-7")},
                                {"ad_ntw_name", std::string("net")},
                                {"ad_ntw_placement_id", std::string("np-1")},
                                {"ad_revenue", 0.25},
                                {"ad_precision", std::string("exact")}};
    EXPECT_EQ(NetworkAdsMediator::ImpressionParameters(data), expected);
    // Revenue is optional. When it is absent, its key is left out altogether instead of being sent
    // as zero.
    data.publisherRevenue.reset();
    expected.erase("ad_revenue");
    EXPECT_EQ(NetworkAdsMediator::ImpressionParameters(data), expected);

    StartUsual();
    network->ImpressionTracked("r1", data);
    // An impression is logged but not passed to the statistics handler. The logged line has no
    // ad_revenue, because the value was reset above, and its parameters appear in key order.
    EXPECT_TRUE(stats->events.empty());
    EXPECT_TRUE(
        log.Contains("AdManager NetworkAdsMediator OnImpressionTracked r1 ad_ntw_name=net "
                     "ad_ntw_placement_id=np-1 ad_placement_id=group-7 "
                     "ad_precision=exact"));
}

// The flag chooses between keeping the banner hidden and destroying it. The usual set has no
// banner, so both calls reach the SDK without a check that b1 is a known block.
TEST_F(NetworkAdsMediatorTest, HideBannerHidesOrDestroys) {
    StartUsual();
    mediator->HideBanner("b1", false);
    mediator->HideBanner("b1", true);
    EXPECT_EQ(network->Calls(),
              (std::vector<std::string>{"SetBannerVisible b1 false", "DestroyBanner b1"}));
}

TEST_F(NetworkAdsMediatorTest, WithoutAStatisticsHandlerNothingIsSentOrLogged) {
    // Undoes what the fixture's constructor did, and does so before the start, so that the
    // start-up loads also run without a handler.
    AdsModule::Statistics::AdStatisticService::SetHandler(nullptr);
    StartUsual();
    log.Clear();
    // Does not ask for play on load and has no callback, so the load that follows has nobody to
    // answer.
    mediator->PrefetchReward(Rewarded("r1", kPlacementA), false, {});
    network->RewardedLoaded("r1");
    EXPECT_TRUE(stats->events.empty());
    // Logging as such is allowed here; a missing handler just must not cause a warning or an
    // error.
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, engine::LogLevel::Info);
}

}  // namespace
