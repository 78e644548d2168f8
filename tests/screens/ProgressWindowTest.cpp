/*
 * Checks how finishing a level advances the two unlock progresses and which screens follow. A
 * parameterised test stores a starting state, opens the progress screen, lets its bars fill, and
 * then follows Next through each due unlock screen to the order screen. Separate tests cover the
 * timing: the bars fill one after the other, and leaving early or without a hide clip must still
 * give the same stored result.
 */
#include "screens/ProgressWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/ProgressScreensFixture.h"

namespace {

using screens_testing::ProgressScreensTest;
using screens_testing::WindowType;

struct StepCase {
    // Becomes the suffix of the generated test name, so it must be unique and made of letters,
    // digits or underscores.
    const char* name;
    int level;
    int decoration;  // stored progress before the screen
    int pan;
    bool decorationLocked;
    bool panLocked;
    // Stored values after the screen, capped at 100. At level 3 the decoration step is 34, so 68 +
    // 34 = 102 is kept as 100, while the pan goes from 50 to 75 with its own step of 25.
    int decorationAfter;
    int panAfter;
    // One fewer than the steps needed to fill the bar: a step of 34 needs three, giving 2
    // separators, and a step of 10 needs ten, giving 9. It is 0 when no decoration is locked.
    int separators;
    // The screens after the progress screen, each unlock screen skipped.
    std::vector<WindowType> next;
};

class ProgressStepTest : public ProgressScreensTest,
                         public testing::WithParamInterface<StepCase> {};

TEST_P(ProgressStepTest, StoresTheStepsFillsTheBarsAndOpensWhatIsDue) {
    const StepCase& c = GetParam();
    user.SetCurrentLevel(c.level);
    user.NextDecorationProgress().SetProgress(c.decoration);
    user.NextPanProgress().SetProgress(c.pan);
    if (!c.decorationLocked)
        UnlockAllDecorations();
    if (!c.panLocked)
        UnlockAllPans();

    ProgressWindow& window = OpenProgress();
    // Long enough for both bars, which run in sequence and are done after about 2.2 seconds.
    world.StepSeconds(2.5);
    EXPECT_EQ(user.NextDecorationProgress().Progress(), c.decorationAfter);
    EXPECT_EQ(user.NextPanProgress().Progress(), c.panAfter);

    ProgressBarWithSeparator& decorationBar = *window.unlockDecorationProgress;
    EXPECT_EQ(decorationBar.gameObject().parent()->activeSelf(), c.decorationLocked);
    EXPECT_EQ(decorationBar.Background()->transform().childCount(), c.separators);
    // Without separators there is no last child to fetch. With 2 of them the spacing is 300 / 3 =
    // 100 and the last stands at 200; with 3 it is 75 and the last stands at 225.
    if (c.separators > 0) {
        const float spacing = kBarWidth / static_cast<float>(c.separators + 1);
        auto& last = decorationBar.Background()->transform().GetChild(c.separators - 1);
        EXPECT_FLOAT_EQ(engine::RectTransform::Require(last.gameObject()).anchoredPosition().x,
                        spacing * static_cast<float>(c.separators));
    }
    // A hidden bar is not checked, as only the stored value matters then.
    if (c.decorationLocked) {
        EXPECT_EQ(decorationBar.Progress(), c.decorationAfter);
    }
    // Exactly one of the bar and its dummy is visible.
    EXPECT_EQ(window.unlockPanProgress->gameObject().activeSelf(), c.panLocked);
    EXPECT_EQ(window.panDummy->activeSelf(), !c.panLocked);
    if (c.panLocked) {
        EXPECT_EQ(window.unlockPanProgress->Progress(), c.panAfter);
    }

    PressNextAndHide();
    EXPECT_EQ(user.CurrentLevel(), c.level + 1);
    // The order matters: when both are full, the pan screen comes before the decoration screen.
    // The order screen ends each list and has no Skip button to press.
    for (WindowType expected : c.next) {
        ASSERT_EQ(TopId(), Id(expected));
        if (expected != WindowType::Order)
            Skip();
    }
    // The event must carry the level just passed, not the raised one: finishing level 1 gives
    // progress_level_passed_1=1 although the current level is already 2.
    const std::string passed = std::to_string(c.level);
    EXPECT_EQ(Events(),
              std::vector<std::string>{"progress/progress_level_passed_" + passed + "=" + passed});
}

using W = WindowType;
// The cases cover the step sizes at different levels, the cap at 100, both screens due at once,
// and each kind fully unlocked. With no pan locked, a stored 100 must not bring up the pan screen.
INSTANTIATE_TEST_SUITE_P(
    Levels, ProgressStepTest,
    testing::Values(
        StepCase{"NewProfile", 1, 0, 0, true, true, 34, 25, 2, {W::Order}},
        StepCase{"Level2", 2, 34, 25, true, true, 68, 50, 2, {W::Order}},
        StepCase{"Level3FillsTheDecorationClamped",
                 3,
                 68,
                 50,
                 true,
                 true,
                 100,
                 75,
                 2,
                 {W::UnlockDecor, W::Order}},
        StepCase{"Level4FillsThePan", 4, 0, 75, true, true, 25, 100, 3, {W::UnlockPan, W::Order}},
        StepCase{"BothFullPanFirst",
                 5,
                 80,
                 80,
                 true,
                 true,
                 100,
                 100,
                 3,
                 {W::UnlockPan, W::UnlockDecor, W::Order}},
        StepCase{"Level8", 8, 0, 0, true, true, 20, 20, 4, {W::Order}},
        StepCase{"Level13", 13, 0, 0, true, true, 10, 10, 9, {W::Order}},
        StepCase{"Level20", 20, 0, 0, true, true, 10, 5, 9, {W::Order}},
        StepCase{"NoDecorationLockedThePanStepAppliesAtOnce",
                 1,
                 0,
                 0,
                 false,
                 true,
                 0,
                 25,
                 0,
                 {W::Order}},
        StepCase{"NoPanLockedThePanStandsStillAndIsNotOffered",
                 3,
                 68,
                 100,
                 true,
                 false,
                 100,
                 100,
                 2,
                 {W::UnlockDecor, W::Order}},
        StepCase{"NothingLockedShowsNoBars", 3, 0, 100, false, false, 0, 100, 0, {W::Order}}),
    [](const testing::TestParamInfo<StepCase>& info) { return std::string(info.param.name); });

// The checks fall at 0.5, 1.2 and 2.2 seconds: the decoration bar is partly filled, then full at
// 34 with the pan bar under way, then the pan bar is full at 25.
TEST_F(ProgressScreensTest, ThePanBarFillsOnlyAfterTheDecorationBar) {
    ProgressWindow& window = OpenProgress();
    auto& decoration = *window.unlockDecorationProgress;
    auto& pan = *window.unlockPanProgress;
    world.StepSeconds(0.5);
    EXPECT_GT(decoration.Progress(), 0.0f);
    EXPECT_LT(decoration.Progress(), 34.0f);
    EXPECT_EQ(pan.Progress(), 0.0f);
    world.StepSeconds(0.7);
    EXPECT_EQ(decoration.Progress(), 34.0f);
    EXPECT_GT(pan.Progress(), 0.0f);
    EXPECT_LT(pan.Progress(), 25.0f);
    world.StepSeconds(1.0);
    EXPECT_EQ(pan.Progress(), 25.0f);
}

// Next is pressed before any time has passed, so the pan step cannot depend on its bar having run:
// 75 + 25 must still be stored as 100 and lead to the pan screen. The second press must neither
// raise the level to 6 nor send another event.
TEST_F(ProgressScreensTest, NextBeforeTheBarsHaveFilledKeepsThePanStepAndAddsOneLevel) {
    user.SetCurrentLevel(4);
    user.NextPanProgress().SetProgress(75);
    ProgressWindow& window = OpenProgress();
    window.nextButton->Press();
    window.nextButton->Press();  // a double tap during the hide clip
    world.StepSeconds(kHideClip + world.frameStep());
    EXPECT_EQ(user.CurrentLevel(), 5);
    EXPECT_EQ(user.NextPanProgress().Progress(), 100);
    EXPECT_EQ(user.NextDecorationProgress().Progress(), 25);
    EXPECT_EQ(TopId(), Id(WindowType::UnlockPan));
    EXPECT_EQ(Events(), std::vector<std::string>{"progress/progress_level_passed_4=4"});
    world.StepSeconds(2);  // the closed screen's bars run no further
    EXPECT_EQ(user.NextPanProgress().Progress(), 100);
}

// The clips are cleared on the opened window before the press. Nothing steps the world afterwards,
// so the level change and the order screen must come from within Press itself.
TEST_F(ProgressScreensTest, WithoutAHideClipNextMovesOnAtOnce) {
    OpenProgress().animation->clips.clear();
    Top<ProgressWindow>().nextButton->Press();
    EXPECT_EQ(TopId(), Id(WindowType::Order));
    EXPECT_EQ(user.CurrentLevel(), 2);
}

}  // namespace
