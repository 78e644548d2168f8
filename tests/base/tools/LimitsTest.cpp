/*
 * Pins down the integer and float ranges LimitsInt and LimitsF: both ends belong to the range, the
 * integer average drops its fraction, and random integers can reach either end. Much of it works
 * at the edges of the 32-bit range, where a sum or a span no longer fits in an int32_t. The tables
 * feed parameterised tests, and the random tests seed the global generator when the outcome
 * depends on the draws.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>

#include "base/tools/LimitsF.h"
#include "base/tools/LimitsInt.h"
#include "engine/math/Random.h"
#include "support/ParamName.h"

using BaseModule::Tools::LimitsF;
using BaseModule::Tools::LimitsInt;
using testing_support::NumberName;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

struct IntAverageCase {
    const char* name;
    LimitsInt limits;
    float expected;
};

class LimitsIntAverageTest : public testing::TestWithParam<IntAverageCase> {};

TEST_P(LimitsIntAverageTest, IsTheTruncatedIntegerMiddle) {
    EXPECT_EQ(GetParam().limits.Avarage(), GetParam().expected);
}

// The half is cut towards zero: {-3, 0} gives -1.5 and so -1, {-4, -1} gives -2.5 and so -2. The
// whole range sums to -1, which halves to 0. Two kMax overflow 32 bits when added, so the sum
// needs a wider type.
INSTANTIATE_TEST_SUITE_P(
    Ranges, LimitsIntAverageTest,
    testing::Values(IntAverageCase{"AcrossZero", {-3, 0}, -1.0f},
                    IntAverageCase{"Positive", {1, 4}, 2.0f},
                    IntAverageCase{"SinglePoint", {5, 5}, 5.0f},
                    IntAverageCase{"Negative", {-4, -1}, -2.0f},
                    IntAverageCase{"Reversed", {4, 1}, 2.0f},
                    IntAverageCase{"TopOfTheIntRange", {kMax, kMax}, static_cast<float>(kMax)},
                    IntAverageCase{"WholeIntRange", {kMin, kMax}, 0.0f}),
    [](const auto& info) { return info.param.name; });

TEST(LimitsIntTest, RandomStaysWithinBothEndsAndReachesThem) {
    engine::Random::InitState(7);
    const LimitsInt limits{-1, 2};
    std::set<int32_t> seen;
    for (int i = 0; i < 400; ++i) {
        const int32_t value = limits.Random();
        EXPECT_TRUE(limits.InLimmits(value)) << value;
        seen.insert(value);
    }
    // Equal sets prove that both ends turn up, which the range check in the loop alone would not
    // show.
    EXPECT_EQ(seen, (std::set<int32_t>{-1, 0, 1, 2}));
}

TEST(LimitsIntTest, RandomOfASinglePointIsThatPoint) {
    // At kMax an exclusive upper bound of max + 1 would overflow.
    for (int32_t v : {5, 0, kMax, kMin})
        EXPECT_EQ((LimitsInt{v, v}.Random()), v);
}

TEST(LimitsIntTest, RandomReachesTheTopOfTheIntRange) {
    engine::Random::InitState(3);
    const LimitsInt top{kMax - 1, kMax};
    std::set<int32_t> seen;
    for (int i = 0; i < 100; ++i)
        seen.insert(top.Random());
    EXPECT_EQ(seen, (std::set<int32_t>{kMax - 1, kMax}));
    // This range holds 2^32 values, more than an int32_t can count.
    const LimitsInt all{kMin, kMax};
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(all.InLimmits(all.Random()));
}

struct InCase {
    int32_t value;
    bool inside;
};

class LimitsIntInTest : public testing::TestWithParam<InCase> {};

TEST_P(LimitsIntInTest, IncludesBothEnds) {
    EXPECT_EQ((LimitsInt{-2, 3}.InLimmits(GetParam().value)), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Values, LimitsIntInTest,
                         testing::Values(InCase{-3, false}, InCase{-2, true}, InCase{0, true},
                                         InCase{3, true}, InCase{4, false}),
                         [](const testing::TestParamInfo<InCase>& info) {
                             // Test names may hold only letters, digits and underscores, so a
                             // value such as -3 cannot be used as it is.
                             return "Value" + NumberName(info.param.value);
                         });

struct FloatInCase {
    float value;
    bool inside;
};

class LimitsFInTest : public testing::TestWithParam<FloatInCase> {};

TEST_P(LimitsFInTest, IncludesBothEnds) {
    EXPECT_EQ((LimitsF{0.5f, 1.5f}.InLimmits(GetParam().value)), GetParam().inside);
}

// NaN fails every ordered comparison, so it must count as outside.
INSTANTIATE_TEST_SUITE_P(
    Values, LimitsFInTest,
    testing::Values(FloatInCase{0.49f, false}, FloatInCase{0.5f, true}, FloatInCase{1.0f, true},
                    FloatInCase{1.5f, true}, FloatInCase{1.51f, false},
                    FloatInCase{std::numeric_limits<float>::quiet_NaN(), false}),
    [](const testing::TestParamInfo<FloatInCase>& info) {
        return "Value" + NumberName(info.param.value);
    });

// Unlike the integer version this keeps the half: {1, 4} gives 2.5, not 2.
TEST(LimitsFTest, AverageIsTheMiddle) {
    EXPECT_FLOAT_EQ((LimitsF{1.0f, 4.0f}.Avarage()), 2.5f);
    EXPECT_FLOAT_EQ((LimitsF{-3.0f, 0.0f}.Avarage()), -1.5f);
    EXPECT_FLOAT_EQ((LimitsF{2.0f, 2.0f}.Avarage()), 2.0f);
}

// The 2 lies between the two numbers, but it is neither at least 3 nor at most 1. The ends are not
// swapped.
TEST(LimitsTest, ReversedRangeContainsNothing) {
    EXPECT_FALSE((LimitsInt{3, 1}.InLimmits(2)));
    EXPECT_FALSE((LimitsF{3.0f, 1.0f}.InLimmits(2.0f)));
}

}  // namespace
