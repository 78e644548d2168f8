/*
 * Pins down the scalar math helpers, above all at their edges: halves, values outside the int
 * range, NaN, empty ranges and angles that cross zero. Rounding, MoveTowards and DeltaAngle run
 * from parameter tables, where a row becomes a test of its own; the rest are plain tests.
 * EXPECT_EQ marks results that must be exact, such as landing on an end point, while
 * EXPECT_FLOAT_EQ allows the few units in the last place that float arithmetic can cost.
 */
#include "engine/math/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>

#include "support/ParamName.h"

namespace {

using engine::Mathf;
using testing_support::NumberName;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// One input with the expected result of each of the three conversions to int, so a row shows how
// they differ: -2.5 rounds to -2, floors to -3 and ceils to -2.
struct RoundCase {
    float value;
    int round;
    int floor;
    int ceil;
};

std::ostream& operator<<(std::ostream& out, const RoundCase& c) {
    return out << c.value;
}

class MathfRounding : public testing::TestWithParam<RoundCase> {};

TEST_P(MathfRounding, RoundsHalvesToEvenAndSaturates) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(Mathf::RoundToInt(c.value), c.round) << c.value;
    EXPECT_EQ(Mathf::FloorToInt(c.value), c.floor) << c.value;
    EXPECT_EQ(Mathf::CeilToInt(c.value), c.ceil) << c.value;
}

// Halves go to the even neighbour, so 1.5 and 2.5 both round to 2. Inputs beyond the int range,
// infinity included, stop at the nearest int limit, and NaN gives 0; a bare cast would be
// undefined behaviour for these.
INSTANTIATE_TEST_SUITE_P(
    Values, MathfRounding,
    testing::Values(RoundCase{0.0f, 0, 0, 0}, RoundCase{0.5f, 0, 0, 1}, RoundCase{1.5f, 2, 1, 2},
                    RoundCase{2.5f, 2, 2, 3}, RoundCase{3.5f, 4, 3, 4}, RoundCase{-0.5f, 0, -1, 0},
                    RoundCase{-1.5f, -2, -2, -1}, RoundCase{-2.5f, -2, -3, -2},
                    // Just either side of a half must not be taken for one.
                    RoundCase{0.49999997f, 0, 0, 1}, RoundCase{2.5000002f, 3, 2, 3},
                    RoundCase{-2.4999998f, -2, -3, -2}, RoundCase{3.7f, 4, 3, 4},
                    RoundCase{-3.7f, -4, -4, -3},
                    RoundCase{16777216.0f, 16777216, 16777216, 16777216},
                    RoundCase{3e9f, kIntMax, kIntMax, kIntMax},
                    RoundCase{-3e9f, kIntMin, kIntMin, kIntMin},
                    RoundCase{-2147483648.0f, kIntMin, kIntMin, kIntMin},
                    RoundCase{std::numeric_limits<float>::infinity(), kIntMax, kIntMax, kIntMax},
                    RoundCase{kNaN, 0, 0, 0}),
    [](const testing::TestParamInfo<RoundCase>& info) {
        return "Value" + NumberName(info.param.value);
    });

TEST(Mathf, RoundKeepsTheFloatResult) {
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
    // 1e10 does not fit in an int, so Round must not pass through one.
    EXPECT_EQ(Mathf::Round(1e10f), 1e10f);
}

TEST(Mathf, ClampSendsNaNToTheMinimum) {
    EXPECT_EQ(Mathf::Clamp01(kNaN), 0.0f);
    // Comparisons with NaN are false, so the outcome depends on how the clamp is written;
    // reordering its comparisons could let NaN through or return the maximum.
    EXPECT_EQ(Mathf::Clamp(kNaN, -2.0f, 3.0f), -2.0f);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp(7, 0, 5), 5);
}

TEST(Mathf, LerpClampsAndLandsExactlyOnTheEnds) {
    // a + (b - a) * 1 gives 3.30000019 here.
    EXPECT_EQ(Mathf::Lerp(7.7f, 3.3f, 1.0f), 3.3f);
    EXPECT_EQ(Mathf::Lerp(7.7f, 3.3f, 0.0f), 7.7f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    // Without clamping the line simply continues: 2 + (4 - 2) * 1.5 = 5, and at -1 it gives 2 - 2
    // = 0.
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, -1.0f), 0.0f);
}

TEST(Mathf, InverseLerpUndoesLerpAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 12.5f), 0.25f);
    // The range may run downwards: (12.5 - 20) / (10 - 20) = 0.75.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20.0f, 10.0f, 12.5f), 0.75f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 30.0f), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10.0f, 20.0f, 0.0f), 0.0f);
    // An empty range would divide 0 by 0; the result must be 0, not NaN.
    EXPECT_EQ(Mathf::InverseLerp(5.0f, 5.0f, 5.0f), 0.0f);
}

struct MoveCase {
    float current;
    float target;
    float maxDelta;
    float expected;
};

std::ostream& operator<<(std::ostream& out, const MoveCase& c) {
    return out << c.current << " -> " << c.target << " by " << c.maxDelta;
}

class MathfMoveTowards : public testing::TestWithParam<MoveCase> {};

TEST_P(MathfMoveTowards, StepsWithoutPassingTheTarget) {
    const MoveCase& c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(c.current, c.target, c.maxDelta), c.expected);
}

// The rows cover both directions, a step longer than the way left (9 to 10 by 3 stops at 10), a
// start already on the target and a step of zero.
INSTANTIATE_TEST_SUITE_P(Values, MathfMoveTowards,
                         testing::Values(MoveCase{0.0f, 10.0f, 3.0f, 3.0f},
                                         MoveCase{0.0f, -10.0f, 3.0f, -3.0f},
                                         MoveCase{9.0f, 10.0f, 3.0f, 10.0f},
                                         MoveCase{10.0f, 10.0f, 3.0f, 10.0f},
                                         MoveCase{1.0f, 4.0f, 0.0f, 1.0f},
                                         // A negative step moves away.
                                         MoveCase{1.0f, 4.0f, -2.0f, -1.0f}),
                         [](const testing::TestParamInfo<MoveCase>& info) {
                             return "From" + NumberName(info.param.current) + "To" +
                                    NumberName(info.param.target) + "By" +
                                    NumberName(info.param.maxDelta);
                         });

TEST(Mathf, MoveTowardsArrivesExactlyInsteadOfCreeping) {
    // A drop's scale grows 1 -> 4 by 3 per second at 60 frames a second.
    float scale = 1.0f;
    int frames = 0;
    // The exact comparison ends the loop only if the last step returns the target itself rather
    // than a sum close to it. The cap of 100 keeps a helper that never arrives from hanging the
    // test.
    while (scale != 4.0f && frames < 100) {
        const float next = Mathf::MoveTowards(scale, 4.0f, 3.0f / 60.0f);
        // Each frame must make progress and must not overshoot; ASSERT leaves the test at the
        // first frame that breaks this.
        ASSERT_GT(next, scale);
        ASSERT_LE(next, 4.0f);
        scale = next;
        ++frames;
    }
    EXPECT_EQ(scale, 4.0f);
    // 60 whole steps, give or take one for the float sum.
    EXPECT_NEAR(frames, 60, 1);
}

struct AngleCase {
    float current;
    float target;
    float delta;
};

std::ostream& operator<<(std::ostream& out, const AngleCase& c) {
    return out << c.current << " -> " << c.target;
}

class MathfDeltaAngle : public testing::TestWithParam<AngleCase> {};

TEST_P(MathfDeltaAngle, IsTheShortSignedTurn) {
    const AngleCase& c = GetParam();
    EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta)
        << c.current << " -> " << c.target;
}

// The result lies above -180 and up to 180 inclusive, so a half turn comes out as +180 whether the
// target is 180 or -180. Whole laps drop out: 720 to 30 is a turn of 30.
INSTANTIATE_TEST_SUITE_P(
    Values, MathfDeltaAngle,
    testing::Values(AngleCase{0.0f, 90.0f, 90.0f}, AngleCase{0.0f, 270.0f, -90.0f},
                    AngleCase{350.0f, 10.0f, 20.0f}, AngleCase{10.0f, 350.0f, -20.0f},
                    AngleCase{0.0f, 180.0f, 180.0f}, AngleCase{0.0f, -180.0f, 180.0f},
                    AngleCase{720.0f, 30.0f, 30.0f}, AngleCase{-45.0f, 45.0f, 90.0f}),
    [](const testing::TestParamInfo<AngleCase>& info) {
        return "From" + NumberName(info.param.current) + "To" + NumberName(info.param.target);
    });

TEST(Mathf, MoveTowardsAngleTurnsAcrossZero) {
    // The short way from 350 to 10 is +20 across zero, so a step of 5 gives 355. The next line
    // goes the other way: 10 - 5 = 5.
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(10.0f, 350.0f, 5.0f), 5.0f);
    // The step of 30 covers the remaining 20, so the target comes back as given: 10, not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, RepeatWrapsIntoTheHalfOpenRange) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    // Negative input wraps upwards, -10 + 360 = 350, unlike std::fmod, which would keep the sign
    // and return -10.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_EQ(Mathf::Repeat(720.0f, 360.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(3.25f, 1.0f), 0.25f);
    // 360 - 1e-8 rounds to 360 in float; that is the start of the next lap.
    EXPECT_EQ(Mathf::Repeat(-1e-8f, 360.0f), 0.0f);
}

TEST(Mathf, PingPongBouncesBetweenZeroAndLength) {
    // One full bounce takes twice the length, here 4, so the values at t = 4 to 6 repeat those at
    // 0 to 2.
    const float expected[] = {0.0f, 1.0f, 2.0f, 1.0f, 0.0f, 1.0f, 2.0f};
    for (int t = 0; t < 7; ++t) {
        EXPECT_FLOAT_EQ(Mathf::PingPong(static_cast<float>(t), 2.0f), expected[t]) << t;
    }
    // Negative time continues the same wave: -1 is equivalent to 3 in a period of 4, which is 1 on
    // the way down.
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 2.0f), 1.0f);
}

TEST(Mathf, SmoothStepEasesInAndOut) {
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.0f), 2.0f);
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 1.0f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 0.5f), 3.0f);
    // The parameter is clamped, so 7 gives the end value.
    EXPECT_EQ(Mathf::SmoothStep(2.0f, 4.0f, 7.0f), 4.0f);
    // Slower than linear near the ends.
    EXPECT_LT(Mathf::SmoothStep(0.0f, 1.0f, 0.1f), 0.1f);
    EXPECT_GT(Mathf::SmoothStep(0.0f, 1.0f, 0.9f), 0.9f);
}

TEST(Mathf, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    // Negative zero compares equal to zero, so it counts as positive here; std::signbit would tell
    // the two apart.
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(3.0f), 1.0f);
}

TEST(Mathf, ApproximatelyIsRelativeToMagnitude) {
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    // The gap of 0.5 is far larger than the 1e-5 rejected above, but relative to a million it is
    // only 5e-7.
    EXPECT_TRUE(Mathf::Approximately(1e6f, 1e6f + 0.5f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
    // With a relative tolerance, even a tiny value is not approximately zero.
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
}

TEST(Mathf, AngleConstantsConvertBothWays) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    EXPECT_GT(Mathf::Epsilon, 0.0f);
}

}  // namespace
