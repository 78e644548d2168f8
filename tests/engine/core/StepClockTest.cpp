/*
 * Checks a clock that turns wall-clock readings into the number of fixed game steps to run in a
 * frame. The tests hand Advance made-up times in seconds, rising from call to call, so nothing
 * waits on real time. The first Advance sets the timeline and answers one step; later answers are
 * counted from there until a stall past the limit or a pause starts the count again.
 */
#include "engine/core/StepClock.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using engine::StepClock;

constexpr double kStep = 1.0 / 60.0;
constexpr double kCatchUp = 0.25;

// A window's frames on a fake wall clock: each frame costs its time, then asks the clock.
struct Played {
    double wall = 0;
    long long steps = 0;
    int mostInOneFrame = 0;
};

Played Play(StepClock& clock, const std::vector<double>& frameTimes, int repeat) {
    Played played;
    // Starting far from zero shows that only time since the first Advance counts, not the reading
    // itself.
    const double start = 1000.0;
    played.steps = clock.Advance(start);
    for (int r = 0; r < repeat; ++r)
        for (double frame : frameTimes) {
            played.wall += frame;
            const int steps = clock.Advance(start + played.wall);
            played.steps += steps;
            played.mostInOneFrame = std::max(played.mostInOneFrame, steps);
        }
    return played;
}

TEST(StepClockTest, GameTimeFollowsTheWallClockWhateverTheFramesCost) {
    struct Case {
        const char* name;
        std::vector<double> frameTimes;
        int mostInOneFrame;
    };
    // A maximum can be one above the frame's own share: 0.07 s is 4.2 steps, so most frames run 4
    // and some run 5 as the fractions add up.
    const Case cases[] = {
        {"a display faster than the step", {1.0 / 144}, 1},
        {"frames on the step", {kStep}, 1},
        {"software drawing at 14 fps", {0.07}, 5},
        {"uneven frames", {0.004, 0.09, 0.016, 0.033, 0.2, 0.001}, 12},
        {"frames just under the limit", {0.249}, 15},
    };
    for (const Case& c : cases) {
        StepClock clock(kStep, kCatchUp);
        const Played played = Play(clock, c.frameTimes, 600);
        const double gameTime = static_cast<double>(played.steps) * kStep;
        // Within a step of the wall clock after minutes of play: nothing adds up drift.
        EXPECT_NEAR(gameTime, played.wall, kStep + 1e-9) << c.name;
        EXPECT_EQ(played.mostInOneFrame, c.mostInOneFrame) << c.name;
    }
}

TEST(StepClockTest, TheFirstFrameRunsAStepAndTheNextFollowsOneStepLater) {
    StepClock clock(kStep, kCatchUp);
    EXPECT_FALSE(clock.NextStepAt());
    EXPECT_EQ(clock.Advance(5.0), 1);
    ASSERT_TRUE(clock.NextStepAt());
    EXPECT_DOUBLE_EQ(*clock.NextStepAt(), 5.0 + kStep);
    EXPECT_EQ(clock.Advance(5.0 + kStep * 0.5), 0);
    EXPECT_EQ(clock.Advance(5.0 + kStep), 1);
}

TEST(StepClockTest, AStallPastTheLimitRunsTheLimitAndLetsTheRestGo) {
    StepClock clock(kStep, kCatchUp);
    EXPECT_EQ(clock.maxSteps(), 15);
    clock.Advance(0.0);
    EXPECT_EQ(clock.Advance(3.0), 15);
    // Counting starts again from the stalled frame: no debt of 2.75 s is carried.
    EXPECT_EQ(clock.Advance(3.0 + kStep * 0.9), 0);
    EXPECT_EQ(clock.Advance(3.0 + kStep * 2), 2);
}

TEST(StepClockTest, WallTimeWhilePausedIsNotOwed) {
    StepClock clock(kStep, kCatchUp);
    clock.Advance(0.0);
    clock.Advance(0.5);
    clock.SetPaused(true);
    EXPECT_EQ(clock.Advance(0.6), 0);
    EXPECT_EQ(clock.Advance(30.0), 0);
    EXPECT_FALSE(clock.NextStepAt());
    clock.SetPaused(false);
    // The first call after the pause acts like a first frame: one step now, the next due a step
    // later.
    EXPECT_EQ(clock.Advance(40.0), 1);
    EXPECT_EQ(clock.Advance(40.0 + kStep), 1);
}

TEST(StepClockTest, ACatchUpLimitBelowOneStepStillSteps) {
    StepClock clock(0.1, 0.01);
    // 0.01 s holds no whole step of 0.1 s, yet the limit comes out as one; at zero the clock would
    // never step.
    EXPECT_EQ(clock.maxSteps(), 1);
    clock.Advance(0.0);
    EXPECT_EQ(clock.Advance(1.0), 1);
}

}  // namespace
