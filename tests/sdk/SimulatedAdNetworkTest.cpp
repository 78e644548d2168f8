/*
 * Steps a world frame by frame with a simulated ad network in it and compares the notifications it
 * sends, with their frame numbers, against exact lists. Make() puts a new network into the world
 * and subscribes to its events; Ready() goes on to initialise it, enable two ad units and restart
 * the frame count. Each notification passes through a Listen() callback into one list of lines, so
 * a single comparison checks content, order and timing. Requests made between steps are labelled
 * with the frame that answers them.
 */
#include "sdk/adnetwork/SimulatedAdNetwork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Settings.h"
#include "support/WorldFixture.h"

using sdk::SimulatedAdNetwork;
using Format = sdk::IAdNetworkSdk::AdFormat;

namespace {

// Writes every notification as "<frames since Mark()> <what> <ad unit>".
class SimulatedAdNetworkTest : public testing_support::WorldTest {
protected:
    // The world belongs to the base class and outlives network, so the system has to leave the
    // world before the member is destroyed.
    ~SimulatedAdNetworkTest() override {
        if (network)
            world.RemoveSystem(*network);
    }

    // May be called again within a test: the old network leaves the world before it is replaced.
    // The frame base stays as it was, so without a Mark() the numbers count from the world's first
    // frame.
    SimulatedAdNetwork& Make(SimulatedAdNetwork::Options options) {
        if (network)
            world.RemoveSystem(*network);
        // Dropped while the old network, whose events they belong to, still exists; the assignment
        // below destroys it.
        subscriptions.clear();
        heard.clear();
        network = std::make_unique<SimulatedAdNetwork>(options);
        world.AddSystem(*network);
        sdk::AdNetworkEvents& e = network->Events();
        Listen(e.onInitialised, "initialised");
        Listen(e.onRewardedLoaded, "rewarded loaded");
        Listen(e.onRewardedLoadFailed, "rewarded failed");
        Listen(e.onRewardedExpired, "rewarded expired");
        Listen(e.onRewardedShown, "rewarded shown");
        Listen(e.onRewardedPlayFailed, "rewarded failed to play");
        Listen(e.onRewardEarned, "reward");
        Listen(e.onRewardedClosed, "rewarded closed");
        Listen(e.onInterstitialLoaded, "interstitial loaded");
        Listen(e.onInterstitialLoadFailed, "interstitial failed");
        Listen(e.onInterstitialShown, "interstitial shown");
        Listen(e.onInterstitialDismissed, "interstitial dismissed");
        Listen(e.onInterstitialExpired, "interstitial expired");
        return *network;
    }

    // Args is deduced from the event, so one helper serves events with different payloads. Only
    // the leading string is kept, which is the ad unit, or the message in the case of
    // initialisation.
    template <class... Args>
    void Listen(engine::Event<std::string, Args...>& event, std::string what) {
        subscriptions.push_back(event.Subscribe([this, what](std::string id, Args...) {
            heard.push_back(std::to_string(world.frameCount() - base) + " " + what + " " + id);
        }));
    }

    void Mark() {
        heard.clear();
        base = world.frameCount();
    }

    // Initialised, with r1 and i1 usable.
    SimulatedAdNetwork& Ready(SimulatedAdNetwork::Options options) {
        // Initialisation completes in the next frame, hence the step before the ad units are
        // enabled. The closing Mark() removes the "initialised" line and makes the test's next
        // frame number 1.
        SimulatedAdNetwork& n = Make(options);
        n.Initialise({});
        world.Step();
        n.EnableAdUnits(Format::Rewarded, {"r1"});
        n.EnableAdUnits(Format::Interstitial, {"i1"});
        Mark();
        return n;
    }

    static SimulatedAdNetwork::Options Quick() {
        SimulatedAdNetwork::Options options;
        options.loadDelaySeconds = 0.5;  // 30 frames at 60 a second
        // 60 frames, counted from the request to show and not from the "shown" line: asked for at
        // 0, shown at 1, closed at 60.
        options.showSeconds = 1.0;
        return options;
    }

    std::unique_ptr<SimulatedAdNetwork> network;
    // Declared after network, so destroyed before it: members go in reverse order.
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> heard;
    int64_t base = 0;
};

// The three extra frames give a second "initialised" line time to appear if the repeated call were
// not ignored.
TEST_F(SimulatedAdNetworkTest, InitialisesOnTheNextFrameAndOnlyOnce) {
    SimulatedAdNetwork& n = Make(Quick());
    n.Initialise({});
    n.Initialise({});
    EXPECT_FALSE(n.IsInitialised());
    EXPECT_TRUE(heard.empty());
    world.Step();
    EXPECT_TRUE(n.IsInitialised());
    world.StepFrames(3);
    EXPECT_EQ(heard, std::vector<std::string>{"1 initialised simulated network ready"});
}

// 29 frames and then one more pin the 30-frame delay from both sides, so a load finishing a frame
// early or late fails the test.
TEST_F(SimulatedAdNetworkTest, LoadTakesTheConfiguredGameTime) {
    SimulatedAdNetwork& n = Ready(Quick());
    n.LoadRewarded("r1", {});
    world.StepFrames(29);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(n.HasRewarded("r1"));
    world.Step();
    EXPECT_EQ(heard, std::vector<std::string>{"30 rewarded loaded r1"});
    EXPECT_TRUE(n.HasRewarded("r1"));
}

// No Mark() is made here, so frames count from the start of the world. Each failure carries the
// number of the frame after its request, which shows it is sent during the step and not from
// inside the call.
TEST_F(SimulatedAdNetworkTest, LoadsBeforeInitialisationOrOfUnknownAdUnitsFail) {
    SimulatedAdNetwork& n = Make(Quick());
    n.LoadRewarded("r1", {});
    world.Step();
    n.Initialise({});
    world.Step();
    n.LoadInterstitial("not-enabled", {});
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"1 rewarded failed r1",
                                               "2 initialised simulated network ready",
                                               "3 interstitial failed not-enabled"}));
}

// A load of its own for the second request, made at frame 10, would end at frame 40. Stepping on
// to frame 50 proves that no such line comes.
TEST_F(SimulatedAdNetworkTest, ASecondRequestDuringALoadIsAnsweredByTheFirst) {
    SimulatedAdNetwork& n = Ready(Quick());
    n.LoadRewarded("r1", {});
    world.StepFrames(10);
    n.LoadRewarded("r1", {});
    world.StepFrames(40);
    EXPECT_EQ(heard, std::vector<std::string>{"30 rewarded loaded r1"});
    // Already loaded: answered on the next frame.
    n.LoadRewarded("r1", {});
    world.Step();
    EXPECT_EQ(heard.back(), "51 rewarded loaded r1");
}

TEST_F(SimulatedAdNetworkTest, RewardedShowModes) {
    struct Case {
        SimulatedAdNetwork::RewardedShow mode;
        std::vector<std::string> expected;
    };
    // Where a reward is given, it comes in the same frame as the close but ahead of it, and the
    // list comparison holds that order.
    const Case cases[] = {
        {SimulatedAdNetwork::RewardedShow::RewardThenClose,
         {"1 rewarded shown r1", "60 reward r1", "60 rewarded closed r1"}},
        {SimulatedAdNetwork::RewardedShow::CloseWithoutReward,
         {"1 rewarded shown r1", "60 rewarded closed r1"}},
        {SimulatedAdNetwork::RewardedShow::FailToPlay, {"1 rewarded failed to play r1"}},
    };
    for (const Case& c : cases) {
        SimulatedAdNetwork::Options options = Quick();
        options.rewardedShow = c.mode;
        SimulatedAdNetwork& n = Ready(options);
        n.LoadRewarded("r1", {});
        world.StepFrames(30);
        Mark();
        n.ShowRewarded("r1", {});
        EXPECT_FALSE(n.HasRewarded("r1")) << "a show takes the loaded video";
        // Runs 40 frames past the end of the show, so a late or repeated notification would also
        // be caught.
        world.StepFrames(100);
        EXPECT_EQ(heard, c.expected) << static_cast<int>(c.mode);
    }
}

TEST_F(SimulatedAdNetworkTest, ShowingWithoutALoadedAdOrOverAnotherAdFails) {
    SimulatedAdNetwork& n = Ready(Quick());
    n.ShowRewarded("r1", {});
    // A refused interstitial show is reported through the load-failed event, whereas a refused
    // rewarded show has a play-failed event of its own.
    n.ShowInterstitial("i1");
    world.Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"1 rewarded failed to play r1",
                                               "1 interstitial failed i1"}));
    n.LoadRewarded("r1", {});
    n.LoadInterstitial("i1", {});
    world.StepFrames(30);
    Mark();
    n.ShowInterstitial("i1");
    // The screen counts as taken as soon as the call returns, although "shown" is heard a frame
    // later. That is why the rewarded show requested in the same frame is refused.
    EXPECT_TRUE(n.AdOnScreen());
    n.ShowRewarded("r1", {});
    world.StepFrames(60);
    EXPECT_EQ(heard,
              (std::vector<std::string>{"1 interstitial shown i1", "1 rewarded failed to play r1",
                                        "60 interstitial dismissed i1"}));
    EXPECT_FALSE(n.AdOnScreen());
    EXPECT_TRUE(n.HasRewarded("r1")) << "a refused show leaves the video loaded";
}

// Both ads load at frame 30 and would expire 60 frames later, at 90. The interstitial, requested
// at 30, is dismissed at 90 with no "expired" line, because showing it ended its wait.
TEST_F(SimulatedAdNetworkTest, LoadedAdsExpireUnlessShownFirst) {
    SimulatedAdNetwork::Options options = Quick();
    options.expirySeconds = 1.0;
    SimulatedAdNetwork& n = Ready(options);
    n.LoadRewarded("r1", {});
    n.LoadInterstitial("i1", {});
    world.StepFrames(30);
    n.ShowInterstitial("i1");
    world.StepFrames(100);
    EXPECT_EQ(heard, (std::vector<std::string>{"30 rewarded loaded r1", "30 interstitial loaded i1",
                                               "31 interstitial shown i1", "90 rewarded expired r1",
                                               "90 interstitial dismissed i1"}));
    EXPECT_FALSE(n.HasRewarded("r1"));
}

// Each of the 40 rounds lasts 101 frames: a load of 30 with one to spare, then a show requested at
// 31 that is over by 91. No ad is left on screen or in store to upset the next round.
TEST_F(SimulatedAdNetworkTest, FillRateIsDrawnFromTheSeed) {
    auto outcomes = [&](int seed, double fill) {
        SimulatedAdNetwork::Options options = Quick();
        options.fillRate = fill;
        options.seed = seed;
        SimulatedAdNetwork& n = Ready(options);
        for (int i = 0; i < 40; ++i) {
            n.LoadRewarded("r1", {});
            world.StepFrames(31);
            n.ShowRewarded("r1", {});  // clears it for the next load
            world.StepFrames(70);
        }
        int loaded = 0;
        std::string pattern;
        for (const std::string& line : heard) {
            if (line.find("rewarded loaded") != std::string::npos) {
                ++loaded;
                pattern += 'L';
            } else if (line.find("rewarded failed r1") != std::string::npos) {
                pattern += 'F';
            }
        }
        return std::make_pair(loaded, pattern);
    };
    auto [none, nonePattern] = outcomes(7, 0.0);
    auto [all, allPattern] = outcomes(7, 1.0);
    auto [half, first] = outcomes(7, 0.5);
    auto [halfAgain, second] = outcomes(7, 0.5);
    auto [other, third] = outcomes(8, 0.5);
    EXPECT_EQ(none, 0);
    EXPECT_EQ(all, 40);
    EXPECT_EQ(first, second) << "the same seed gives the same fills";
    EXPECT_NE(first, third);
    // Half of 40 is 20; the wide limits accept 9 to 31, as the draw for one seed may stray from
    // the average.
    EXPECT_GT(half, 8);
    EXPECT_LT(half, 32);
    EXPECT_EQ(first.size(), 40u);
}

// No frame is stepped between the calls, so each change to a banner has to be visible at once. A
// destroyed banner reads as not visible, just like a hidden one.
TEST_F(SimulatedAdNetworkTest, BannersShowHideAndGo) {
    SimulatedAdNetwork& n = Ready(Quick());
    n.CreateBanner("b1", sdk::IAdNetworkSdk::BannerPosition::BottomCenter, 1080, 90);
    EXPECT_TRUE(n.BannerVisible("b1"));
    n.SetBannerVisible("b1", false);
    EXPECT_FALSE(n.BannerVisible("b1"));
    n.SetBannerVisible("b1", true);
    EXPECT_TRUE(n.BannerVisible("b1"));
    n.DestroyBanner("b1");
    EXPECT_FALSE(n.BannerVisible("b1"));
}

TEST_F(SimulatedAdNetworkTest, OptionsComeFromTheSettings) {
    auto parsed = engine::Settings::Parse(
        R"({"adNetworkLoadDelay": 2.5, "adNetworkFillRate": 0.25, "adNetworkSeed": 42,
            "adNetworkRewardedShow": "fail_to_play", "adNetworkExpiry": 30,
            "adNetworkShowLength": 4})",
        "test");
    ASSERT_TRUE(parsed.settings);
    auto options = SimulatedAdNetwork::Options::FromSettings(*parsed.settings);
    EXPECT_DOUBLE_EQ(options.loadDelaySeconds, 2.5);
    EXPECT_DOUBLE_EQ(options.fillRate, 0.25);
    EXPECT_EQ(options.seed, 42);
    EXPECT_EQ(options.rewardedShow, SimulatedAdNetwork::RewardedShow::FailToPlay);
    EXPECT_DOUBLE_EQ(options.expirySeconds, 30);
    EXPECT_DOUBLE_EQ(options.showSeconds, 4);
    // Values within range must pass without a warning; the next test relies on the same log to
    // count the bad ones.
    EXPECT_TRUE(log.lines.empty());
}

// The JSON itself is well formed, so parsing succeeds. A delay of -1 becomes 1.0, not 0, a fill
// rate of 1.5 becomes 1.0, and the unknown mode becomes RewardThenClose, with one warning for
// each.
TEST_F(SimulatedAdNetworkTest, BadSettingsAreReportedAndReplaced) {
    auto parsed = engine::Settings::Parse(
        R"({"adNetworkLoadDelay": -1, "adNetworkFillRate": 1.5,
            "adNetworkRewardedShow": "sometimes"})",
        "test");
    ASSERT_TRUE(parsed.settings);
    auto options = SimulatedAdNetwork::Options::FromSettings(*parsed.settings);
    EXPECT_DOUBLE_EQ(options.loadDelaySeconds, 1.0);
    EXPECT_DOUBLE_EQ(options.fillRate, 1.0);
    EXPECT_EQ(options.rewardedShow, SimulatedAdNetwork::RewardedShow::RewardThenClose);
    EXPECT_EQ(log.lines.size(), 3u);
    for (const auto& line : log.lines)
        EXPECT_EQ(line.level, engine::LogLevel::Warning);
}

// Closing after 20 frames is heard at frame 21, one frame after the call, instead of at 60. The
// rewarded case must show no "reward" line.
TEST_F(SimulatedAdNetworkTest, ClosingTheShownAdEarlyEndsItWithoutAReward) {
    using Kind = SimulatedAdNetwork::ShownAd::Kind;
    struct Case {
        Kind kind;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {Kind::Rewarded, {"1 rewarded shown r1", "21 rewarded closed r1"}},
        {Kind::Interstitial, {"1 interstitial shown i1", "21 interstitial dismissed i1"}},
    };
    for (const Case& c : cases) {
        SimulatedAdNetwork& n = Ready(Quick());
        n.LoadRewarded("r1", {});
        n.LoadInterstitial("i1", {});
        world.StepFrames(30);
        Mark();
        if (c.kind == Kind::Rewarded)
            n.ShowRewarded("r1", {});
        else
            n.ShowInterstitial("i1");
        ASSERT_TRUE(n.shownAd());
        EXPECT_EQ(n.shownAd()->kind, c.kind);
        EXPECT_DOUBLE_EQ(n.shownAd()->length, 1.0);
        world.StepFrames(20);
        n.CloseShownAd();
        EXPECT_FALSE(n.shownAd());
        EXPECT_FALSE(n.AdOnScreen());
        n.CloseShownAd();  // nothing left to close
        // Past the end the show would have had: its own timers stay quiet.
        world.StepFrames(100);
        EXPECT_EQ(heard, c.expected);
    }
}

// The show is still there after 59 frames and gone after the 60th, without CloseShownAd() being
// called.
TEST_F(SimulatedAdNetworkTest, ShownAdEndsByItselfAfterItsLength) {
    SimulatedAdNetwork& n = Ready(Quick());
    n.LoadRewarded("r1", {});
    world.StepFrames(30);
    n.ShowRewarded("r1", {});
    world.StepFrames(59);
    EXPECT_TRUE(n.shownAd());
    world.Step();
    EXPECT_FALSE(n.shownAd());
}

// Looks banners up by position instead of by ad unit: a hidden banner still exists but no longer
// counts as shown at its place.
TEST_F(SimulatedAdNetworkTest, BannerPositionsShowWhileVisible) {
    using Position = sdk::IAdNetworkSdk::BannerPosition;
    SimulatedAdNetwork& n = Ready(Quick());
    n.CreateBanner("b1", Position::BottomCenter, 320, 50);
    EXPECT_TRUE(n.BannerShownAt(Position::BottomCenter));
    EXPECT_FALSE(n.BannerShownAt(Position::TopCenter));
    n.SetBannerVisible("b1", false);
    EXPECT_FALSE(n.BannerShownAt(Position::BottomCenter));
}

}  // namespace
