/*
 * Drives an idle detector frame by frame and counts its two events. Five seconds without input
 * raise onUserAfk once; input after that raises onUserAction once, and a new idle period follows,
 * while input before the timeout only restarts the wait.
 */
#include "base/tools/AfkChecker.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "support/WorldFixture.h"

using BaseModule::Tools::AfkChecker;
using engine::Input;

namespace {

class AfkCheckerTest : public testing_support::WorldTest {
protected:
    AfkCheckerTest() {
        checker = &world.CreateObject("afk").AddComponent<AfkChecker>();
        subscriptions[0] = checker->onUserAfk.Subscribe([this] { ++afk; });
        subscriptions[1] = checker->onUserAction.Subscribe([this] { ++action; });
    }

    // Frames at 60 per second, so second s ends with frame 60 * s.
    void Frames(int count) { world.StepFrames(count); }

    AfkChecker* checker;
    engine::Subscription subscriptions[2];
    int afk = 0;
    int action = 0;
};

TEST_F(AfkCheckerTest, IdlePlayerIsAfkOnceFiveSecondsAfterTheStart) {
    Frames(299);
    EXPECT_EQ(afk, 0);
    Frames(1);
    EXPECT_DOUBLE_EQ(world.time(), 5.0);
    EXPECT_EQ(afk, 1);
    Frames(600);
    EXPECT_EQ(afk, 1);
    EXPECT_EQ(action, 0);
}

TEST_F(AfkCheckerTest, InputWhileAfkIsOneActionAndANewIdlePeriodFollows) {
    Frames(300);
    ASSERT_EQ(afk, 1);

    Input::PointerDown(0, 10, 10);
    Frames(1);
    EXPECT_EQ(action, 1);
    Frames(120);  // still held
    EXPECT_EQ(action, 1);
    EXPECT_EQ(afk, 1);

    Input::PointerUp(0, 10, 10);
    // The wait runs from the last held frame, 421, so the second event comes at frame 721.
    // Counting from the press at frame 301 would have raised it at 601.
    Frames(299);
    EXPECT_EQ(afk, 1);
    Frames(1);
    EXPECT_EQ(afk, 2);
    EXPECT_EQ(action, 1);
}

TEST_F(AfkCheckerTest, InputBeforeTheTimeoutPostponesIt) {
    Frames(180);
    Input::PointerDown(0, 0, 0);
    Frames(1);
    Input::PointerUp(0, 0, 0);
    // The last frame with input is 181, so the timeout falls on frame 481.
    Frames(299);
    EXPECT_EQ(afk, 0);
    Frames(1);
    EXPECT_EQ(afk, 1);
    EXPECT_EQ(action, 0);  // the player was never away before
}

TEST_F(AfkCheckerTest, RestingFingerCountsAsInput) {
    // With mouse simulation off, the finger shows up as a touch alone, so the checker has to look
    // at touches and not just the mouse button.
    Input::SetSimulateMouseWithTouches(false);
    Frames(300);
    ASSERT_EQ(afk, 1);
    Input::TouchDown(3, 5, 5);
    Frames(600);
    EXPECT_EQ(action, 1);
    EXPECT_EQ(afk, 1);
    // The frame in which the finger lifts still lists its touch.
    Input::TouchUp(3, 5, 5);
    // Frame 901 still counts as input, so the event moves to 901 + 300 = 1201.
    Frames(300);
    EXPECT_EQ(afk, 1);
    Frames(1);
    EXPECT_EQ(afk, 2);
}

TEST_F(AfkCheckerTest, OtherMouseButtonsAreNotInput) {
    Input::PointerDown(1, 0, 0);
    Frames(300);
    EXPECT_EQ(afk, 1);
}

TEST_F(AfkCheckerTest, TimeoutCanBeShortened) {
    checker->SetAfkTimeout(1.0f);
    Frames(59);
    EXPECT_EQ(afk, 0);
    Frames(1);
    EXPECT_EQ(afk, 1);
}

}  // namespace
