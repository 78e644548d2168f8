/*
 * Tests the random generator, both as separate objects and through the global Random functions
 * that share one state. Some tests pin exact sequences and the saving and restoring of state;
 * others draw thousands of values and check bounds, averages and evenness. The generators in the
 * statistical tests have fixed seeds, so a run gives the same numbers each time and the tolerances
 * cannot fail by chance now and then. Tests that touch the global state use the fixture, which
 * puts it back afterwards.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <climits>
#include <cmath>
#include <ostream>
#include <vector>

#include "engine/math/RandomGenerator.h"
#include "support/ParamName.h"

namespace {

using engine::Random;
using engine::RandomGenerator;
using engine::Vector2;
using engine::Vector3;

// Tests reseed the global generator; restore it so other tests see an untouched sequence.
class RandomTest : public testing::Test {
protected:
    // A known seed at the start makes each test independent of whatever drew from the global
    // generator before it.
    void SetUp() override { Random::InitState(12345); }
    void TearDown() override { Random::SetState(saved_); }

private:
    // Initialised when the fixture is constructed, which GoogleTest does before SetUp, so it holds
    // the state from before the reseeding.
    RandomGenerator saved_ = Random::state();
};

TEST_F(RandomTest, SameSeedSameSequence) {
    // Mixes the float range, the int range and the plain value, so the comparison covers all three
    // ways of using up the sequence.
    const auto draw = [] {
        std::vector<float> values;
        for (int i = 0; i < 20; ++i) {
            values.push_back(Random::Range(-100.0f, 100.0f));
            values.push_back(static_cast<float>(Random::Range(0, 9)));
            values.push_back(Random::value());
        }
        return values;
    };
    Random::InitState(42);
    const std::vector<float> first = draw();
    Random::InitState(42);
    EXPECT_EQ(draw(), first);
    Random::InitState(43);
    EXPECT_NE(draw(), first);
}

// Pinned outputs: a level's fallback picture must not change between builds or between the
// desktop and the phone, so these numbers must come out the same on every platform.
TEST(RandomGenerator, SequenceIsPinned) {
    // All the checks below draw from this one generator, so their order is part of what is pinned:
    // an extra or missing call shifts every later number.
    RandomGenerator g(1000);
    const std::array<uint32_t, 4> expectedBits = {3009755206u, 3890839292u, 705872281u,
                                                  4059135232u};
    for (uint32_t expected : expectedBits) {
        EXPECT_EQ(g.NextUInt(), expected);
    }
    const std::array<int, 4> expectedRange = {8, 12, 5, 9};
    for (int expected : expectedRange) {
        EXPECT_EQ(g.Range(0, 16), expected);
    }
    // Compared without a tolerance, so the conversion from integer bits to float is pinned too.
    EXPECT_EQ(g.Value(), 0.596372008f);
}

TEST(RandomGenerator, CopiesForkTheSequence) {
    RandomGenerator a(7);
    a.NextUInt();
    // Copied after one draw, so the copy must carry the current position and not just the seed.
    // Both then draw once and have to end in equal states.
    RandomGenerator b = a;
    EXPECT_EQ(a.NextUInt(), b.NextUInt());
    EXPECT_EQ(a, b);
    EXPECT_NE(RandomGenerator(1).NextUInt(), RandomGenerator(2).NextUInt());
}

TEST_F(RandomTest, StateRestoresAPointInTheSequence) {
    Random::value();
    const RandomGenerator saved = Random::state();
    const float next = Random::value();
    // Moves the sequence on once more, so that restoring has to go back over two draws.
    Random::value();
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), next);
}

// Arguments for Range with the smallest and largest results expected, both inclusive. They are
// spelled out because empty and reversed ranges do not follow the rule of min to maxExclusive - 1.
struct IntRangeCase {
    int min;
    int maxExclusive;
    int lowest;
    int highest;
};

std::ostream& operator<<(std::ostream& out, const IntRangeCase& c) {
    return out << "[" << c.min << ", " << c.maxExclusive << ")";
}

class RandomIntRange : public testing::TestWithParam<IntRangeCase> {};

TEST_P(RandomIntRange, StaysInsideAndReachesBothEnds) {
    const IntRangeCase& c = GetParam();
    RandomGenerator g(99);
    // Starting from the opposite extremes lets the first draw replace both. With 20000 draws over
    // at most 90 values, each end is expected more than 200 times.
    int lowest = INT_MAX;
    int highest = INT_MIN;
    for (int i = 0; i < 20000; ++i) {
        const int v = g.Range(c.min, c.maxExclusive);
        ASSERT_GE(v, c.lowest);
        ASSERT_LE(v, c.highest);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_EQ(lowest, c.lowest);
    EXPECT_EQ(highest, c.highest);
}

// An empty range such as 5 to 5 returns its only bound. In 10 to 0 the first bound is still
// included and the second left out, hence 1 to 10.
INSTANTIATE_TEST_SUITE_P(Values, RandomIntRange,
                         testing::Values(IntRangeCase{0, 1, 0, 0}, IntRangeCase{5, 5, 5, 5},
                                         // The serving turn: -45 to 44 degrees.
                                         IntRangeCase{-45, 45, -45, 44}, IntRangeCase{0, 16, 0, 15},
                                         // Reversed bounds mirror the range.
                                         IntRangeCase{10, 0, 1, 10}),
                         [](const testing::TestParamInfo<IntRangeCase>& info) {
                             // A test name may hold only letters, digits and underscores, so the
                             // minus in -45 cannot be used as it is.
                             return "From" + testing_support::NumberName(info.param.min) + "To" +
                                    testing_support::NumberName(info.param.maxExclusive);
                         });

TEST(RandomGenerator, FullIntRangeDoesNotOverflow) {
    RandomGenerator g(5);
    bool negative = false;
    bool positive = false;
    for (int i = 0; i < 100; ++i) {
        // The width of this range, 2^32 - 1, does not fit in an int, so it has to be computed in
        // an unsigned or wider type. Seeing both signs shows that the range did not collapse to
        // one side.
        const int v = g.Range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative = negative || v < 0;
        positive = positive || v > 0;
    }
    EXPECT_TRUE(negative);
    EXPECT_TRUE(positive);
}

TEST(RandomGenerator, IntRangeIsUniform) {
    RandomGenerator g(2024);
    std::array<int, 6> counts{};
    constexpr int kDraws = 60000;
    for (int i = 0; i < kDraws; ++i) {
        ++counts[g.Range(0, 6)];
    }
    double chiSquare = 0.0;
    for (int count : counts) {
        const double expected = kDraws / 6.0;
        // Each face is expected 10000 times. A count of 10100 adds 100 * 100 / 10000 = 1 to the
        // sum, so six faces each off by 100 would give 6 and pass.
        chiSquare += (count - expected) * (count - expected) / expected;
    }
    // 5 degrees of freedom: above 20.5 happens by chance once in a thousand.
    EXPECT_LT(chiSquare, 20.5);
}

TEST(RandomGenerator, FloatRangeIsClosedAndOrderFree) {
    RandomGenerator g(3);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float v = g.Range(2.0f, 3.0f);
        ASSERT_GE(v, 2.0f);
        ASSERT_LE(v, 3.0f);
        const float reversed = g.Range(3.0f, 2.0f);
        ASSERT_GE(reversed, 2.0f);
        ASSERT_LE(reversed, 3.0f);
        sum += v;
    }
    // The mean of 10000 uniform draws strays by about 0.003, so 0.01 leaves room but still shows a
    // lopsided range.
    EXPECT_NEAR(sum / 10000.0, 2.5, 0.01);
    EXPECT_EQ(g.Range(1.25f, 1.25f), 1.25f);
    // The difference of these bounds overflows to infinity in float, so the result must not be
    // built from max - min in that type.
    const float wide = g.Range(-FLT_MAX, FLT_MAX);
    EXPECT_TRUE(std::isfinite(wide));
}

TEST(RandomGenerator, ValueIsInTheClosedUnitInterval) {
    RandomGenerator g(11);
    double sum = 0.0;
    for (int i = 0; i < 10000; ++i) {
        const float v = g.Value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    EXPECT_NEAR(sum / 10000.0, 0.5, 0.01);
}

TEST(RandomGenerator, InsideUnitCircleIsUniformOverTheArea) {
    RandomGenerator g(17);
    constexpr int kDraws = 20000;
    int innerHalf = 0;
    // Relies on a default-constructed vector being zero. If the points have no preferred side,
    // their sum divided by the count stays near the centre.
    Vector2 sum;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = g.InsideUnitCircle();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        innerHalf += p.Magnitude() < 0.5f ? 1 : 0;
        sum += p;
    }
    // A quarter of the area lies within half the radius (not half, as uniform radii give).
    EXPECT_NEAR(innerHalf / static_cast<double>(kDraws), 0.25, 0.015);
    EXPECT_NEAR(sum.x / kDraws, 0.0, 0.02);
    EXPECT_NEAR(sum.y / kDraws, 0.0, 0.02);
}

TEST(RandomGenerator, InsideUnitSphereIsUniformOverTheVolume) {
    RandomGenerator g(19);
    constexpr int kDraws = 20000;
    int innerHalf = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = g.InsideUnitSphere();
        ASSERT_LE(p.SqrMagnitude(), 1.0f);
        innerHalf += p.Magnitude() < 0.5f ? 1 : 0;
    }
    // Volume grows with the cube of the radius, so half the radius holds 0.5 * 0.5 * 0.5 = 0.125
    // of the points.
    EXPECT_NEAR(innerHalf / static_cast<double>(kDraws), 0.125, 0.01);
}

TEST(RandomGenerator, OnUnitSphereHasLengthOneAndNoPreferredSide) {
    RandomGenerator g(23);
    constexpr int kDraws = 20000;
    Vector3 sum;
    int upperCap = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector3 p = g.OnUnitSphere();
        ASSERT_NEAR(p.Magnitude(), 1.0f, 1e-6f);
        sum += p;
        // The area of a cap is proportional to its height. Above y = 0.5 that is 0.5 out of the
        // full height of 2.
        upperCap += p.y > 0.5f ? 1 : 0;
    }
    EXPECT_NEAR(sum.Magnitude() / kDraws, 0.0, 0.02);
    // The cap above y = 0.5 holds a quarter of the sphere's surface.
    EXPECT_NEAR(upperCap / static_cast<double>(kDraws), 0.25, 0.015);
}

// Both sides start from seed 8 and are called in the same order. Each global function must use up
// as many draws as its generator method, or all later comparisons would drift apart.
TEST_F(RandomTest, GlobalShapesMatchTheirGenerator) {
    Random::InitState(8);
    RandomGenerator g(8);
    EXPECT_EQ(Random::insideUnitCircle(), g.InsideUnitCircle());
    EXPECT_EQ(Random::insideUnitSphere(), g.InsideUnitSphere());
    EXPECT_EQ(Random::onUnitSphere(), g.OnUnitSphere());
    EXPECT_EQ(Random::value(), g.Value());
    EXPECT_EQ(Random::Range(-45, 45), g.Range(-45, 45));
}

}  // namespace
