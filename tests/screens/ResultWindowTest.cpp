/*
 * Plays a level, opens the result screen and checks the award it shows, the coins it pays, the
 * metrics it sends and the screen that follows. The world is stepped by hand, so the wait for
 * Continue and the hide clip are exact in frames. The video tests tap x3 and then fire the ad
 * network's callbacks themselves, which puts both the outcome and the moment of the answer under
 * the test's control. Recorded metrics are cleared before the part under check, because Events()
 * is compared as a whole list.
 */
#include "screens/ResultWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "screens/LevelScreensFixture.h"

namespace {

using screens_test::kContinueButton;
using screens_test::kX3Button;
using screens_test::WindowType;

// Exact to the frame: after 179 steps Continue is still hidden and step 180 shows it, so a change
// of the delay or of the frame rate has to be matched here.
constexpr int kFramesToContinue = 180;  // 3 s at 60 frames a second
const std::string kRequested = "ads_tripple_reward/ads_requested";
const std::string kShown = "ads_tripple_reward/ads_shown";

class ResultWindowTest : public screens_test::LevelScreensTest {
protected:
    // A level whose phases all went well (an award of 30), shown until Continue appears.
    ResultWindow& OpenAfterAGoodLevel(int coins) {
        user.SetCoins(coins);
        PlayPhases(true, true, true);
        ResultWindow* window = Open<ResultWindow>(WindowType::Result);
        world.StepFrames(kFramesToContinue);
        // Drops what playing and opening have recorded, main/level_finish among it, so that later
        // checks see only the events the buttons cause.
        metrics->calls.clear();
        return *window;
    }

    // Not a plain query: it moves the world on by 0.6 s. It is true only if Progress is the sole
    // window left, which also shows that the result screen has gone.
    bool ProgressOpened() {
        world.StepSeconds(0.6);  // the hide clip
        return Stack() == std::vector<int>{Id(WindowType::Progress)};
    }
};

TEST_F(ResultWindowTest, TheAwardAndTheVerdictFollowTheBadPhases) {
    struct Case {
        bool pourOk, bakeOk, toppingOk;
        const char* coins;
        bool good;
    };
    // The full award is 30 and each bad phase takes 10, so one bad phase gives 30 - 10 = 20 and
    // two give 10. The verdict turns from good to bad between one and two bad phases.
    const Case cases[] = {
        {true, true, true, "+30", true},
        {true, false, true, "+20", true},
        {false, true, false, "+10", false},
        {false, false, false, "+0", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        PlayPhases(c.pourOk, c.bakeOk, c.toppingOk);
        // Cleared after the phases but before the opening, so the single main/level_finish
        // expected below has to come from opening the screen.
        metrics->calls.clear();
        ResultWindow* window = Open<ResultWindow>(WindowType::Result);
        EXPECT_EQ(window->coinsText->text, c.coins);
        EXPECT_EQ(window->orderNumber->text, "ORDER 1");
        EXPECT_EQ(window->goodText->activeSelf(), c.good);
        EXPECT_EQ(window->badText->activeSelf(), !c.good);
        EXPECT_EQ(window->pourPhase->icon->sprite, c.pourOk ? okSprite : badSprite);
        EXPECT_EQ(window->bakePhase->icon->sprite, c.bakeOk ? okSprite : badSprite);
        EXPECT_EQ(window->toppingPhase->icon->sprite, c.toppingOk ? okSprite : badSprite);
        EXPECT_TRUE(window->animation->IsPlaying(ResultWindow::ShowClip));
        EXPECT_EQ(Events(), std::vector<std::string>{"main/level_finish"});
        // The cases share one fixture, so this window is closed and the world stepped before the
        // next case opens its own.
        window->Close();
        world.Step();
    }
}

TEST_F(ResultWindowTest, APhaseWithoutASpriteShowsAnEmptyIcon) {
    // Cut before Open, so the window has the short list when it fills its icons; the bad pour
    // phase then has to end in a null sprite.
    result->pourPhase->sprites.pop_back();  // nothing for Bad
    PlayPhases(false, true, true);
    ResultWindow* window = Open<ResultWindow>(WindowType::Result);
    EXPECT_EQ(window->pourPhase->icon->sprite, nullptr);
}

// Playing never costs coins: an award that the bad phases would take below zero is 0.
TEST_F(ResultWindowTest, TheAwardIsNeverNegative) {
    // Three bad phases would make 10 - 3 * 10 = -20, which has to be raised to 0.
    config->rewardCoins = 10;
    config->decreaseCoins = 10;
    user.SetCoins(50);
    PlayPhases(false, false, false);
    // Cleared right before the opening: the warning must be the one line that the opening writes.
    log.Clear();
    ResultWindow* window = Open<ResultWindow>(WindowType::Result);
    EXPECT_EQ(window->Coins(), 0);
    EXPECT_EQ(window->coinsText->text, "+0");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_EQ(log.lines[0].text,
              "Reward coins 10 minus 3 bad phases of 10 is below 0: the award is 0");
    world.StepFrames(kFramesToContinue);
    Tap(kContinueButton);
    EXPECT_EQ(user.Coins(), 50);
}

TEST_F(ResultWindowTest, ContinueAppearsAfterThreeSecondsAndPaysTheAwardOnce) {
    ReadyAds();
    user.SetCoins(5);
    PlayPhases(true, true, true);
    metrics->calls.clear();
    ResultWindow* window = Open<ResultWindow>(WindowType::Result);
    world.StepFrames(kFramesToContinue - 1);
    EXPECT_FALSE(window->continueButton->gameObject().activeSelf());
    world.Step();
    EXPECT_TRUE(window->continueButton->gameObject().activeSelf());

    Tap(kContinueButton);
    // 5 coins held and the award of 30 make 35; a second payment would make 65.
    EXPECT_EQ(user.Coins(), 35);
    EXPECT_TRUE(window->animation->IsPlaying(ResultWindow::HideClip));
    Tap(kContinueButton);
    Tap(kX3Button);  // closed too: no request
    EXPECT_EQ(user.Coins(), 35);
    EXPECT_EQ(network->CountCalls("ShowRewarded x3-video"), 0);
    EXPECT_EQ(Events(), std::vector<std::string>{"main/level_finish"});
    EXPECT_TRUE(ProgressOpened());
}

// One outcome of the x3 video. answer plays the network's side after the tap, and paid says
// whether that outcome earns the tripled award.
struct VideoCase {
    const char* name;
    bool withVideo;  // else the rotation has no block: NoLoadedBlocks at once
    std::function<void(sdk::ScriptedAdNetwork&)> answer;
    bool paid;
};

class ResultVideoTest : public ResultWindowTest, public testing::WithParamInterface<VideoCase> {};

// Only a video watched to its reward triples the award; it then pays the tripled amount alone,
// once, and hides the screen. Any other outcome leaves the award to Continue.
TEST_P(ResultVideoTest, OnlyARewardedVideoPaysTheTripledAward) {
    const VideoCase& c = GetParam();
    ReadyAds(c.withVideo);
    // Marked as loaded in every case, so in NoLoadedBlocks it is the missing block alone that
    // stops the video.
    network->SetRewardedLoaded("x3-video", true);
    ResultWindow& window = OpenAfterAGoodLevel(5);
    Tap(kX3Button);
    c.answer(*network);

    if (c.paid) {
        // 5 + 3 * 30 = 95; paying the plain award as well would give 125.
        EXPECT_EQ(user.Coins(), 95);
        EXPECT_EQ(window.coinsText->text, "+90");
        EXPECT_EQ(Events(), (std::vector<std::string>{kRequested, kShown}));
        Tap(kContinueButton);
        Tap(kX3Button);
        EXPECT_EQ(user.Coins(), 95);
        EXPECT_EQ(network->CountCalls("ShowRewarded x3-video"), 1);
        EXPECT_EQ(Events(), (std::vector<std::string>{kRequested, kShown}));
        EXPECT_TRUE(ProgressOpened());
    } else {
        EXPECT_EQ(user.Coins(), 5);
        EXPECT_EQ(window.coinsText->text, "+30");
        // The Closed case did report the video as shown, yet ads_shown is not expected: that event
        // goes with the reward.
        EXPECT_EQ(Events(), std::vector<std::string>{kRequested});
        EXPECT_EQ(Stack(), std::vector<int>{Id(WindowType::Result)});
        EXPECT_TRUE(window.x3Button->GetComponent<engine::Button>()->IsInteractable());
        Tap(kContinueButton);
        EXPECT_EQ(user.Coins(), 35);
        EXPECT_TRUE(ProgressOpened());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, ResultVideoTest,
    testing::Values(VideoCase{"Ok", true,
                              [](sdk::ScriptedAdNetwork& n) {
                                  // The Closed case sends the same sequence without RewardEarned,
                                  // so that one callback decides whether the award is tripled.
                                  n.RewardedShown("x3-video");
                                  n.RewardEarned("x3-video");
                                  n.RewardedClosed("x3-video");
                              },
                              true},
                    VideoCase{"Closed", true,
                              [](sdk::ScriptedAdNetwork& n) {
                                  n.RewardedShown("x3-video");
                                  n.RewardedClosed("x3-video");
                              },
                              false},
                    VideoCase{"Failed", true,
                              [](sdk::ScriptedAdNetwork& n) { n.RewardedPlayFailed("x3-video"); },
                              false},
                    VideoCase{"NoLoadedBlocks", false, [](sdk::ScriptedAdNetwork&) {}, false}),
    [](const testing::TestParamInfo<VideoCase>& info) { return std::string(info.param.name); });

TEST_F(ResultWindowTest, AVideoAnsweredAfterTheScreenClosedPaysNothing) {
    ReadyAds();
    network->SetRewardedLoaded("x3-video", true);
    OpenAfterAGoodLevel(5);
    // The request is left unanswered, and Continue pays 5 + 30 = 35 while it is pending.
    Tap(kX3Button);
    Tap(kContinueButton);
    EXPECT_EQ(user.Coins(), 35);
    ASSERT_TRUE(ProgressOpened());
    world.Step();

    // The full rewarded sequence now arrives for a closed screen. Paying it would make 35 + 90 =
    // 125, and ads_shown must stay out of the events too.
    network->RewardedShown("x3-video");
    network->RewardEarned("x3-video");
    network->RewardedClosed("x3-video");
    world.Step();
    EXPECT_EQ(user.Coins(), 35);
    EXPECT_EQ(Events(), std::vector<std::string>{kRequested});
}

}  // namespace
