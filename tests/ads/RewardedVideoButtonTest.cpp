/*
 * Presses a rewarded-video button and checks its outcome, its log lines and whether it can be
 * pressed again. The tests play the ad network's part by raising load, show, reward and close
 * events, and a subscription made in MakeButton gathers the outcomes in `rewards`. For a video to
 * be offered, the server's reply and a ready manager must come before the press; some tests leave
 * these out on purpose.
 */
#include "ads/RewardedVideoButton.h"

#include <gtest/gtest.h>

#include "ads/AdPlacements.h"
#include "ads/AdsManagerFixture.h"
#include "engine/ui/Button.h"

using AdsModule::AdsManager;
using AdsModule::AdStatus;
using AdsModule::RewardedVideoButton;

namespace {

constexpr int kX3 = AdsModule::AdPlacements::X3RewardPlacement;

class RewardedVideoButtonTest : public ads_testing::AdsManagerTest {
protected:
    // A button for the x3 placement whose outcomes are kept in `rewards`.
    RewardedVideoButton& MakeButton() {
        engine::GameObject& object = world.CreateObject("x3 button");
        button = &object.AddComponent<engine::Button>();
        auto& video = object.AddComponentWith<RewardedVideoButton>(
            [](RewardedVideoButton& b) { b.SetRewardBlocId(kX3); });
        listening =
            video.RewardReceived.Subscribe([this](bool earned) { rewards.push_back(earned); });
        return video;
    }

    // The reply is set before the manager is brought up, so that it finds a block for the
    // placement. The name given here is the one the tests pass to the network's events.
    void ReadyWithVideo() {
        Reply(kX3, {{24, "rewarded", "x3-video"}});
        Ready({kX3});
    }

    engine::Button* button = nullptr;
    engine::Subscription listening;
    std::vector<bool> rewards;
};

TEST_F(RewardedVideoButtonTest, WithoutAManagerTheClickIsRefused) {
    RewardedVideoButton& video = MakeButton();
    EXPECT_EQ(video.RewardBlocId(), kX3);
    button->Press();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No instance for AdsManager"));
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(rewards.empty());
}

// The outcome is raised inside Press itself: no network event follows the press, yet one false is
// already in the list and the button is usable again.
TEST_F(RewardedVideoButtonTest, BeforeTheBlocksArriveTheClickFailsWithinItself) {
    Serve();
    MakeManager({kX3});
    MakeButton();
    button->Press();
    EXPECT_EQ(rewards, std::vector<bool>{false});
    EXPECT_TRUE(button->interactable);
    EXPECT_TRUE(log.Contains("AdManager RewardVideoButton reward failed"));
}

// One button serves the cases in turn, so each relies on the last having left it usable. An
// outcome must come exactly once: in the first case the close after the reward adds nothing,
// giving {true} and not {true, false}.
TEST_F(RewardedVideoButtonTest, OutcomesOfTheVideo) {
    enum class Step { Loaded, Shown, Reward, Closed, FailedToPlay, LoadFailed };
    struct Case {
        const char* name;
        bool loaded;  // else it plays on load
        std::vector<Step> steps;
        // Counts calls to the network's show, whether or not a video appeared: a failure to play
        // has 1, a failure to load has 0.
        int shows;
        std::vector<bool> rewards;
        const char* logLine;
    };
    const Case cases[] = {
        {"reward then close",
         true,
         {Step::Shown, Step::Reward, Step::Closed},
         1,
         {true},
         "AdManager RewardVideoButton reward received"},
        {"closed early",
         true,
         {Step::Shown, Step::Closed},
         1,
         {false},
         "AdManager RewardVideoButton reward failed"},
        {"failed to play",
         true,
         {Step::FailedToPlay},
         1,
         {false},
         "AdManager RewardVideoButton reward failed"},
        {"plays on load",
         false,
         {Step::Loaded, Step::Shown, Step::Reward, Step::Closed},
         1,
         {true},
         "AdManager RewardVideoButton reward received"},
        {"fails to load",
         false,
         {Step::LoadFailed},
         0,
         {false},
         "AdManager RewardVideoButton reward failed"},
    };
    ReadyWithVideo();
    MakeButton();
    for (const Case& c : cases) {
        rewards.clear();
        log.Clear();
        // Set before the press, because it decides the path: a loaded video is shown at once,
        // otherwise the request stays pending until a Loaded or LoadFailed step.
        network->SetRewardedLoaded("x3-video", c.loaded);
        button->Press();
        EXPECT_FALSE(button->interactable) << c.name;
        button->Press();  // refused while pending
        EXPECT_TRUE(rewards.empty()) << c.name;
        for (Step step : c.steps) {
            switch (step) {
                case Step::Loaded:
                    network->RewardedLoaded("x3-video");
                    break;
                case Step::Shown:
                    network->RewardedShown("x3-video");
                    break;
                case Step::Reward:
                    network->RewardEarned("x3-video");
                    break;
                case Step::Closed:
                    network->RewardedClosed("x3-video");
                    break;
                case Step::FailedToPlay:
                    network->RewardedPlayFailed("x3-video");
                    break;
                case Step::LoadFailed:
                    network->RewardedLoadFailed("x3-video");
                    break;
            }
        }
        EXPECT_EQ(network->CountCalls("ShowRewarded x3-video"), c.shows) << c.name;
        EXPECT_EQ(rewards, c.rewards) << c.name;
        EXPECT_TRUE(button->interactable) << c.name;
        EXPECT_TRUE(log.Contains(c.logLine)) << c.name;
        // The recorded calls add up across cases; without this the second case would count 2 shows
        // instead of 1.
        network->ClearCalls();
    }
}

// The extra listener notes the last log line at the moment an outcome is raised, which reveals the
// order. For a reward the line is still missing then; for a failure it is already there.
TEST_F(RewardedVideoButtonTest, ReceivedIsRaisedBeforeItsLogLineAndFailedAfter) {
    ReadyWithVideo();
    MakeButton();
    std::vector<std::string> order;
    auto watch = button->GetComponent<RewardedVideoButton>()->RewardReceived.Subscribe(
        [&](bool) { order.push_back(log.lines.empty() ? "" : log.lines.back().text); });
    network->SetRewardedLoaded("x3-video", true);
    button->Press();
    network->RewardEarned("x3-video");
    EXPECT_NE(order.back(), "AdManager RewardVideoButton reward received");
    network->RewardedClosed("x3-video");
    network->SetRewardedLoaded("x3-video", true);
    button->Press();
    network->RewardedClosed("x3-video");
    EXPECT_EQ(order.back(), "AdManager RewardVideoButton reward failed");
}

// A load arriving after the disable must start no video and raise no outcome; enabling is what
// makes the button pressable again.
TEST_F(RewardedVideoButtonTest, DisablingCancelsThePendingVideo) {
    ReadyWithVideo();
    RewardedVideoButton& video = MakeButton();
    button->Press();  // nothing loaded: waits for the load
    video.SetEnabled(false);
    EXPECT_FALSE(button->interactable) << "a disable leaves the button as it is";
    network->RewardedLoaded("x3-video");
    EXPECT_EQ(network->CountCalls("ShowRewarded x3-video"), 0);
    EXPECT_TRUE(rewards.empty());
    // Shown again, the button can be used again.
    video.SetEnabled(true);
    EXPECT_TRUE(button->interactable);
}

TEST_F(RewardedVideoButtonTest, DisablingWithoutAManagerIsReported) {
    RewardedVideoButton& video = MakeButton();
    video.SetEnabled(false);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No instance for AdsManager"));
}

// `button` dangles once the object is destroyed, so only the network and `rewards` are used from
// then on.
TEST_F(RewardedVideoButtonTest, AnOutcomeAfterTheButtonIsGoneIsIgnored) {
    ReadyWithVideo();
    MakeButton();
    network->SetRewardedLoaded("x3-video", true);
    button->Press();
    // Taken away without being disabled first: the request is still pending.
    world.DestroyImmediate(button->gameObject());
    network->RewardEarned("x3-video");
    network->RewardedClosed("x3-video");
    EXPECT_TRUE(rewards.empty());
}

// The object is destroyed while its own event is being raised, so the component has to get through
// the rest of that call without its object. The listener from MakeButton must still record its
// true.
TEST_F(RewardedVideoButtonTest, AListenerMayDestroyTheButtonAtOnce) {
    ReadyWithVideo();
    RewardedVideoButton& video = MakeButton();
    engine::GameObject* object = &video.gameObject();
    auto closer = video.RewardReceived.Subscribe([&](bool) { world.DestroyImmediate(*object); });
    network->SetRewardedLoaded("x3-video", true);
    button->Press();
    network->RewardEarned("x3-video");
    EXPECT_EQ(rewards, std::vector<bool>{true});
}

}  // namespace
