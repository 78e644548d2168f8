/*
 * Runs the pan and the decoration unlock screens through the ad outcomes and checks whether the
 * item is unlocked, which screen follows and which events are sent. The fixture prepares the ad
 * replies and a profile with both items due, and its helpers turn the current case into a window,
 * an ad unit and an event group. A test opens the screen, presses the take button and then plays
 * the network's side with Answer(). The late-answer suite reuses all this but skips the screen
 * before the answer comes.
 */
#include "screens/UnlockWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screens/ProgressScreensFixture.h"

namespace {

using AdsModule::AdPlacements;
using AdsModule::AdStatus;
using screens_testing::ProgressScreensTest;
using screens_testing::WindowType;

enum class Screen { Pan, Decoration };

// name becomes part of the test name through the generators below, so it has to be unique within
// its suite and free of spaces and punctuation.
struct OutcomeCase {
    const char* name;
    Screen screen;
    AdStatus outcome;
};

// One unlock screen with its item due, the ads stack ready and a video for its placement
// (none at all for NoLoadedBlocks).
class UnlockOutcomeTest : public ProgressScreensTest,
                          public testing::WithParamInterface<OutcomeCase> {
protected:
    void SetUp() override {
        const bool blocks = GetParam().outcome != AdStatus::NoLoadedBlocks;
        // An empty list leaves the placement without a block, so the request is answered at once;
        // the other outcomes get one rewarded entry with the unit that Answer() speaks for.
        Reply(AdPlacements::TakePanRewardPlacement,
              blocks ? std::vector<ads_testing::Entry>{{24, "rewarded", "pan-video"}}
                     : std::vector<ads_testing::Entry>{});
        Reply(AdPlacements::TakeDecorationRewardPlacement,
              blocks ? std::vector<ads_testing::Entry>{{24, "rewarded", "decor-video"}}
                     : std::vector<ads_testing::Entry>{});
        Ready({AdPlacements::TakePanRewardPlacement, AdPlacements::TakeDecorationRewardPlacement});
        // This level is the 3 at the end of the expected events, as in "ads_requested=3"; change
        // both together.
        user.SetCurrentLevel(3);
        // Both items are due whichever screen is tested. This is what makes the pan screen lead to
        // the decoration screen, and it lets the test see that the other item's progress is
        // untouched.
        user.NextPanProgress().SetProgress(100);
        user.NextDecorationProgress().SetProgress(100);
    }

    bool Pan() const { return GetParam().screen == Screen::Pan; }
    std::string Unit() const { return Pan() ? "pan-video" : "decor-video"; }
    std::string Group() const { return Pan() ? "ads_unlock_pan" : "ads_unlock_decoration"; }

    // Both screens are of the same class and differ by window id, so one test body can serve the
    // two.
    UnlockWindow& Open() {
        manager->OpenWindow(Id(Pan() ? WindowType::UnlockPan : WindowType::UnlockDecor));
        return Top<UnlockWindow>();
    }

    // To be called after the take button was pressed. Ok and Closed differ only in RewardEarned,
    // which comes before the video closes.
    void Answer(AdStatus outcome) {
        switch (outcome) {
            case AdStatus::Ok:
                network->RewardedShown(Unit());
                network->RewardEarned(Unit());
                network->RewardedClosed(Unit());
                break;
            case AdStatus::Closed:
                network->RewardedShown(Unit());
                network->RewardedClosed(Unit());
                break;
            case AdStatus::Failed:
                network->RewardedPlayFailed(Unit());
                break;
            case AdStatus::NoLoadedBlocks:
                break;  // answered within the press
        }
    }

    // Asks the profile and not the screen, and looks for the item that is next in this fixture:
    // pan 2 or decoration 1.
    bool Unlocked() const {
        if (Pan()) {
            const auto pans = user.UnlockedPans();
            return std::find(pans.begin(), pans.end(), PanType::Pan2) != pans.end();
        }
        const auto decorations = user.UnlockedDecorations();
        return std::find(decorations.begin(), decorations.end(), DecorationType::Decoration1) !=
               decorations.end();
    }
};

TEST_P(UnlockOutcomeTest, OnlyAPaidVideoUnlocksAndMovesOn) {
    const OutcomeCase& c = GetParam();
    UnlockWindow& window = Open();
    auto& take = *window.takeButton->GetComponent<engine::Button>();
    // Marked as loaded in every case; with NoLoadedBlocks no block names the unit, so the request
    // still finds nothing to show.
    network->SetRewardedLoaded(Unit(), true);
    take.Press();
    Answer(c.outcome);
    world.Step();

    const std::string requested = Group() + "/ads_requested=3";
    if (c.outcome == AdStatus::Ok) {
        EXPECT_TRUE(Unlocked());
        // Only the item that was taken starts over: the pan case leaves 0 and 100, the decoration
        // case 100 and 0.
        EXPECT_EQ(user.NextPanProgress().Progress(), Pan() ? 0 : 100);
        EXPECT_EQ(user.NextDecorationProgress().Progress(), Pan() ? 100 : 0);
        // The pan screen hands over to the decoration that is also due.
        EXPECT_EQ(TopId(), Id(Pan() ? WindowType::UnlockDecor : WindowType::Order));
        EXPECT_EQ(Events(), (std::vector<std::string>{requested, Group() + "/ads_shown=3"}));
        if (Pan()) {
            EXPECT_EQ(user.Pan(), PanType::Pan2);
        }
        return;
    }
    // The screen stays, the item stays locked and the video can be tried again.
    EXPECT_FALSE(Unlocked());
    EXPECT_EQ(TopId(), Id(Pan() ? WindowType::UnlockPan : WindowType::UnlockDecor));
    EXPECT_TRUE(take.interactable);
    take.Press();
    // The second request shows that the failed try left nothing pending. No ads_shown is expected
    // even for Closed, where the video was reported as shown but earned no reward.
    EXPECT_EQ(Events(), (std::vector<std::string>{requested, requested}));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UnlockOutcomeTest,
    testing::Values(OutcomeCase{"PanOk", Screen::Pan, AdStatus::Ok},
                    OutcomeCase{"PanClosed", Screen::Pan, AdStatus::Closed},
                    OutcomeCase{"PanFailed", Screen::Pan, AdStatus::Failed},
                    OutcomeCase{"PanNoLoadedBlocks", Screen::Pan, AdStatus::NoLoadedBlocks},
                    OutcomeCase{"DecorationOk", Screen::Decoration, AdStatus::Ok},
                    OutcomeCase{"DecorationClosed", Screen::Decoration, AdStatus::Closed},
                    OutcomeCase{"DecorationFailed", Screen::Decoration, AdStatus::Failed},
                    OutcomeCase{"DecorationNoLoadedBlocks", Screen::Decoration,
                                AdStatus::NoLoadedBlocks}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

// A type of its own, so that it can be instantiated with one case per screen instead of the eight
// outcome cases.
class UnlockLateAnswerTest : public UnlockOutcomeTest {};

TEST_P(UnlockLateAnswerTest, SkipComesAfterThreeSecondsAndAVideoAnsweredLaterChangesNothing) {
    UnlockWindow& window = Open();
    network->SetRewardedLoaded(Unit(), true);
    window.takeButton->GetComponent<engine::Button>()->Press();
    // Stops one frame before the delay ends and then takes that frame, which ties the skip button
    // to the exact moment.
    world.StepSeconds(UnlockWindow::SkipDelay - world.frameStep());
    EXPECT_FALSE(window.skipButton->gameObject().activeSelf());
    world.Step();
    ASSERT_TRUE(window.skipButton->gameObject().activeSelf());
    window.skipButton->Press();
    world.Step();
    // The screen that follows depends on the case, so its id is remembered here and compared after
    // the late answer.
    const int afterSkip = TopId();

    // The full rewarded sequence, for a request whose screen was skipped: it must not unlock the
    // item, change the window or add ads_shown.
    Answer(AdStatus::Ok);
    world.Step();
    EXPECT_FALSE(Unlocked());
    EXPECT_EQ(TopId(), afterSkip);
    EXPECT_EQ(Events(), std::vector<std::string>{Group() + "/ads_requested=3"});
    if (Pan()) {
        EXPECT_EQ(user.NextPanProgress().Id(), PanType::Pan3);  // skipped on to the next pan
    }
}

// The outcome is read only by SetUp here, where Ok makes it provide blocks; the test itself
// chooses the answer to play.
INSTANTIATE_TEST_SUITE_P(
    Screens, UnlockLateAnswerTest,
    testing::Values(OutcomeCase{"Pan", Screen::Pan, AdStatus::Ok},
                    OutcomeCase{"Decoration", Screen::Decoration, AdStatus::Ok}),
    [](const testing::TestParamInfo<OutcomeCase>& info) { return std::string(info.param.name); });

}  // namespace
