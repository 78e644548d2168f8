/*
 * Tests how ProgressBar clamps a value, shows it as a fill and a label, and moves towards a target
 * either at once or smoothly over frames. The fixture builds the bar with its fill image and label
 * and counts UpdateFinished events in finishedCount. It does not call Init, so a test must do that
 * before the bar accepts any progress. Smooth updates advance only while the world is stepped.
 */
#include "base/ui/ProgressBar.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Objects.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using BaseModule::Tools::UI::ProgressBar;
using engine::LogLevel;

class ProgressBarTest : public ui_test::UiTest {
protected:
    ProgressBarTest() {
        engine::GameObject& object = Element("Bar", {0, 0, 400, 40});
        engine::GameObject& fillObject = Element("Fill", {0, 0, 400, 40}, &object);
        engine::GameObject& labelObject = Element("Label", {0, 0, 400, 40}, &object, false);
        fill = fillObject.GetComponent<engine::Image>();
        fill->type = engine::Image::Type::Filled;
        label = labelObject.AddComponent<engine::Text>();
        // A marker text: as long as it is there, the bar has not written to its label.
        label->text = "label";
        bar = object.AddComponentWith<ProgressBar>([&](ProgressBar& b) {
            b.progressBar = fill;
            b.percent = label;
            b.SetBackground(object.GetComponent<engine::Image>());
        });
        finished = bar->UpdateFinished.Subscribe([this] { ++finishedCount; });
    }

    engine::Ref<ProgressBar> bar;
    engine::Ref<engine::Image> fill;
    engine::Ref<engine::Text> label;
    int finishedCount = 0;
    engine::Subscription finished;
};

TEST_F(ProgressBarTest, ProgressIsClampedAndShownAsFillAndLabel) {
    struct Case {
        float set;
        bool showPercent;
        float stored;
        bool isFinished;
        const char* text;
        int percent;
    };
    // Values are clamped to 0 and 100 before they are stored, so 150 finishes the bar.
    // ProgressPercent drops the fraction, 99.5 giving 99, while the label keeps it as "99.5%".
    const Case cases[] = {
        {30, true, 30, false, "30%", 30},
        {150, true, 100, true, "100%", 100},
        {-5, true, 0, false, "0%", 0},
        {99.5f, true, 99.5f, false, "99.5%", 99},
        {30, false, 30, false, "30 / 100", 30},
        {100, false, 100, true, "100 / 100", 100},
        {2.25f, false, 2.25f, false, "2.25 / 100", 2},
    };
    bar->Init(0, 100);
    for (const Case& c : cases) {
        bar->showPercent = c.showPercent;
        bar->SetProgress(c.set);
        EXPECT_EQ(bar->Progress(), c.stored) << c.set;
        EXPECT_EQ(bar->IsFinished(), c.isFinished) << c.set;
        EXPECT_FLOAT_EQ(fill->fillAmount(), c.stored / 100) << c.set;
        EXPECT_EQ(label->text, c.text) << c.set;
        EXPECT_EQ(bar->ProgressPercent(), c.percent) << c.set;
    }
    EXPECT_TRUE(log.lines.empty());
}

// Without Init there is no maximum to divide by. Both calls must warn and leave progress, fill and
// label as they were.
TEST_F(ProgressBarTest, WithoutAMaximumItOnlyWarns) {
    bar->SetProgress(5);
    bar->UpdateProgress(7, false);
    EXPECT_EQ(bar->Progress(), 0);
    EXPECT_EQ(log.Count("Max progres must be greater than 0"), 2);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 1);
    EXPECT_EQ(label->text, "label");

    bar->Init(3, 10);
    EXPECT_EQ(bar->Progress(), 3);
    EXPECT_EQ(label->text, "30%");
}

TEST_F(ProgressBarTest, ASmoothUpdateClimbsInWholeUnitsAndFinishesTheFrameAfter) {
    bar->Init(30, 100);
    EXPECT_EQ(bar->UpdateSpeed(), 10);
    world.Step();  // a frame time to move by
    // Starts with 30 and grows only when the value changes, so a skipped or fractional value would
    // break the comparison below.
    std::vector<float> shown{bar->Progress()};
    bar->UpdateProgress(40, true);
    int frames = 0;
    int64_t reachedFrame = -1;
    while (finishedCount == 0 && frames < 600) {
        if (bar->Progress() != shown.back())
            shown.push_back(bar->Progress());
        // Read before the step, so this is the frame in which 40 first showed. The event has to
        // follow exactly one frame later.
        if (bar->Progress() == 40 && reachedFrame < 0)
            reachedFrame = world.frameCount();
        world.Step();
        ++frames;
    }
    EXPECT_EQ(shown, (std::vector<float>{30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40}));
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(world.frameCount(), reachedFrame + 1);
    // From 30 to 40 is ten units, at a speed of 10 units a second.
    EXPECT_NEAR(frames, 60, 2);  // about a second at 60 frames a second
    world.StepFrames(10);
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(bar->Progress(), 40);
}

TEST_F(ProgressBarTest, ATargetAlreadyShownFinishesInsideTheCall) {
    bar->Init(100, 100);
    // 100 + 10 is clamped to 100, which is already shown, so the event fires with no step in
    // between.
    bar->IncrementProgress(10, true);  // at a full bar
    EXPECT_EQ(finishedCount, 1);
    bar->Init(40, 100);
    bar->IncrementProgress(0, true);
    EXPECT_EQ(finishedCount, 2);
    // An update that is not smooth raises no event, even when the target is already shown.
    bar->UpdateProgress(40, false);
    EXPECT_EQ(finishedCount, 2);
}

TEST_F(ProgressBarTest, IncrementingPastTheMaximumStopsThere) {
    bar->Init(95, 100);
    bar->IncrementProgress(20, false);
    EXPECT_EQ(bar->Progress(), 100);
    EXPECT_TRUE(bar->IsFinished());

    bar->Init(97, 100);
    bar->IncrementProgress(20, true);
    world.StepFrames(60);
    // A count of one also shows that the instant fill above raised no event.
    EXPECT_EQ(finishedCount, 1);
    EXPECT_EQ(bar->Progress(), 100);
    EXPECT_TRUE(bar->IsFinished());
}

TEST_F(ProgressBarTest, AFractionalTargetSettlesOnTheNearestWholeNumberOnce) {
    struct Case {
        float from;
        float target;
        float settled;
    };
    // The end value is rounded whichever way the bar moves: climbing, 35.6 settles on 36 and 35.2
    // on 35; falling, 30.4 settles on 30 and 30.7 on 31.
    const Case cases[] = {{30, 35.6f, 36}, {30, 35.2f, 35}, {40, 30.4f, 30}, {40, 30.7f, 31}};
    for (const Case& c : cases) {
        finishedCount = 0;
        bar->Init(c.from, 100);
        bar->SetUpdateSpeed(20);
        world.Step();
        bar->UpdateProgress(c.target, true);
        // At 20 units a second, 120 frames allow 40 units, far more than these moves need, so a
        // repeated event would show up too.
        world.StepFrames(120);
        EXPECT_EQ(finishedCount, 1) << c.target;
        EXPECT_EQ(bar->Progress(), c.settled) << c.target;
    }
}

TEST_F(ProgressBarTest, DestroyingTheBarStopsItsUpdates) {
    bar->Init(0, 100);
    world.Step();
    bar->UpdateProgress(50, true);
    bar->UpdateProgress(60, true);  // a second update runs beside the first
    world.StepFrames(5);
    engine::Destroy(bar->gameObject());
    world.StepFrames(600);
    // Neither of the two running updates may report an end once the bar is gone.
    EXPECT_EQ(finishedCount, 0);
    // A Ref to a destroyed component reads as null.
    EXPECT_EQ(bar.Get(), nullptr);
}

}  // namespace
