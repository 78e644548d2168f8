/*
 * Checks float colours, byte colours and the conversions between them. Conversion to bytes clamps,
 * scales by 255 and rounds halves to even; conversion back divides by 255, and a byte must survive
 * the trip there and back. Arithmetic and LerpUnclamped may leave the 0 to 1 range, so clamping is
 * left to Lerp and ToColor32.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "support/ParamName.h"

namespace {

using engine::Color;
using engine::Color32;

struct ChannelCase {
    float channel;
    uint8_t expected;
};

// GoogleTest uses this operator to print the parameter in test listings and failure messages.
std::ostream& operator<<(std::ostream& out, const ChannelCase& c) {
    return out << c.channel;
}

class ColorToColor32 : public testing::TestWithParam<ChannelCase> {};

TEST_P(ColorToColor32, ClampsScalesAndRounds) {
    const ChannelCase& c = GetParam();
    // The case value goes through both red and alpha, so alpha has to follow the same rule as a
    // colour channel. Green and blue hold the two ends of the range, which shows that a channel
    // does not disturb its neighbours.
    const Color32 converted = engine::ToColor32(Color(c.channel, 0.0f, 1.0f, c.channel));
    // Widening to int makes a failure print a number; a uint8_t would be printed as a character.
    EXPECT_EQ(int{converted.r}, int{c.expected}) << c.channel;
    EXPECT_EQ(int{converted.a}, int{c.expected}) << c.channel;
    EXPECT_EQ(converted.g, 0);
    EXPECT_EQ(converted.b, 255);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ColorToColor32,
    testing::Values(ChannelCase{0.0f, 0}, ChannelCase{1.0f, 255}, ChannelCase{0.2f, 51},
                    ChannelCase{0.998f, 254},  // 254.49
                    ChannelCase{0.999f, 255},  // 254.745
                    ChannelCase{0.5f, 128},    // 127.5: the even neighbour
                    // These scale to exactly 1.5 and 2.5; halves go to the even neighbour.
                    ChannelCase{0x1.818182p-8f, 2}, ChannelCase{0x1.414142p-7f, 2},
                    ChannelCase{-0.2f, 0}, ChannelCase{1.7f, 255}, ChannelCase{1e30f, 255},
                    ChannelCase{-std::numeric_limits<float>::infinity(), 0},
                    ChannelCase{std::numeric_limits<float>::quiet_NaN(), 0}),
    [](const testing::TestParamInfo<ChannelCase>& info) {
        // GoogleTest needs parameter names that are unique within the suite and made of letters,
        // digits and underscores, so a new case must not produce a name already taken.
        return "Channel" + testing_support::NumberName(info.param.channel);
    });

TEST(Color, EveryByteSurvivesTheRoundTrip) {
    for (int v = 0; v <= 255; ++v) {
        const auto b = static_cast<uint8_t>(v);
        // The channels mostly differ, for example v = 10 gives (10, 245, 10, 5), so mixing up red
        // with green or alpha shows.
        const Color32 original(b, static_cast<uint8_t>(255 - v), b, static_cast<uint8_t>(v / 2));
        EXPECT_EQ(engine::ToColor32(engine::ToColor(original)), original) << v;
    }
}

TEST(Color, ToColorDividesBy255) {
    const Color c = engine::ToColor(Color32(255, 0, 51, 128));
    EXPECT_EQ(c.r, 1.0f);
    EXPECT_EQ(c.g, 0.0f);
    EXPECT_FLOAT_EQ(c.b, 0.2f);
    EXPECT_FLOAT_EQ(c.a, 128.0f / 255.0f);
}

TEST(Color, ConstructorsAndNamedColours) {
    EXPECT_EQ(Color(), Color::clear());
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
    EXPECT_EQ(Color::grey(), Color::gray());
    EXPECT_EQ(engine::ToColor32(Color::white()), Color32(255, 255, 255, 255));
    EXPECT_EQ(engine::ToColor32(Color::black()), Color32(0, 0, 0, 255));
    EXPECT_EQ(engine::ToColor32(Color::magenta()), Color32(255, 0, 255, 255));
}

TEST(Color, ArithmeticWorksPerChannel) {
    const Color a(0.5f, 0.25f, 1.0f, 1.0f);
    const Color b(0.5f, 0.5f, 0.0f, 0.5f);
    // Sums are not clamped: alpha becomes 1 + 0.5 = 1.5, and the subtraction below leaves green at
    // -0.25.
    EXPECT_EQ(a + b, Color(1.0f, 0.75f, 1.0f, 1.5f));
    EXPECT_EQ(a - b, Color(0.0f, -0.25f, 1.0f, 0.5f));
    EXPECT_EQ(a * b, Color(0.25f, 0.125f, 0.0f, 0.5f));
    EXPECT_EQ(a * 2.0f, Color(1.0f, 0.5f, 2.0f, 2.0f));
    EXPECT_EQ(2.0f * a, a * 2.0f);
    EXPECT_EQ(a / 2.0f, Color(0.25f, 0.125f, 0.5f, 0.5f));
}

TEST(Color, LerpClampsItsParameter) {
    const Color from = Color::black();
    const Color to = Color::white();
    EXPECT_EQ(Color::Lerp(from, to, 0.5f), Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(Color::Lerp(from, to, 4.0f), to);
    EXPECT_EQ(Color::Lerp(from, to, -4.0f), from);
    // Twice the way from black to white gives 2 in the colour channels, but alpha is 1 at both
    // ends and so stays 1.
    EXPECT_EQ(Color::LerpUnclamped(from, to, 2.0f), Color(2.0f, 2.0f, 2.0f, 1.0f));
}

TEST(Color, GrayscaleWeighsGreenMost) {
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_EQ(Color::black().grayscale(), 0.0f);
    EXPECT_GT(Color::green().grayscale(), Color::red().grayscale());
    EXPECT_GT(Color::red().grayscale(), Color::blue().grayscale());
}

}  // namespace
