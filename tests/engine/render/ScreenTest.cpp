/*
 * Checks the process-wide screen size and density: the defaults, what the setters store, and that
 * a rejected value changes nothing. Because the state is static, the fixture resets it before and
 * after each test, so no test depends on the order they run in.
 */
#include "engine/render/Screen.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "support/ParamName.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Screen;
using testing_support::NumberName;

class ScreenTest : public render_test::RenderTest {};

TEST_F(ScreenTest, DefaultsToAPortraitPhone) {
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
    EXPECT_GT(Screen::dpi(), 0.0f);
}

TEST_F(ScreenTest, SetResolutionKeepsWidthAndHeightApart) {
    Screen::SetResolution(1536, 2048);
    EXPECT_EQ(Screen::width(), 1536);
    EXPECT_EQ(Screen::height(), 2048);
    Screen::Reset();
    EXPECT_EQ(Screen::width(), 1080);
    EXPECT_EQ(Screen::height(), 1920);
}

struct BadResolution {
    int width;
    int height;
};

class ScreenBadResolution : public render_test::RenderTest,
                            public testing::WithParamInterface<BadResolution> {};

TEST_P(ScreenBadResolution, IsRejectedAndLeavesTheSizeAlone) {
    // A valid size other than the default comes first, so a failed call that fell back to the
    // default would be noticed.
    Screen::SetResolution(800, 600);
    EXPECT_THROW(Screen::SetResolution(GetParam().width, GetParam().height), std::invalid_argument);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
}

// One side is bad and the other positive in each case, so width and height must each be checked.
INSTANTIATE_TEST_SUITE_P(Values, ScreenBadResolution,
                         testing::Values(BadResolution{0, 600}, BadResolution{800, 0},
                                         BadResolution{-1, 600}, BadResolution{800, -1920}),
                         [](const testing::TestParamInfo<BadResolution>& info) {
                             // GoogleTest names may hold only letters, digits and underscores, so
                             // a minus sign cannot appear as it is.
                             return NumberName(info.param.width) + "x" +
                                    NumberName(info.param.height);
                         });

TEST_F(ScreenTest, DpiMustBePositiveAndFinite) {
    Screen::SetDpi(160.0f);
    EXPECT_EQ(Screen::dpi(), 160.0f);
    // NaN compares false with everything, so a test for dpi <= 0 alone would let it through.
    for (float bad : {0.0f, -1.0f, std::numeric_limits<float>::infinity(),
                      std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_THROW(Screen::SetDpi(bad), std::invalid_argument) << bad;
    }
    EXPECT_EQ(Screen::dpi(), 160.0f);
}

}  // namespace
