/*
 * Checks the disc painting of a 256 by 256 surface against a plain reference version and against
 * worked examples. The differential tests feed the same random drops to both and compare pixels
 * and both counters after each disc, once per available instruction set. The remaining tests pin
 * single rules: the uncounted centre, the shorter right and top sides, wrapping into the next row,
 * and counting by colour. Coordinates here are in pixels, not in the 0 to 1 range.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "engine/math/Color32.h"
#include "game/DiscKernel.h"
#include "game/PaintSurface.h"
#include "hwy/targets.h"
#include "tests/game/paint/LiteralDisc.h"

namespace {

using Assets::Scripts::DirtyRows;
using Assets::Scripts::PaintDrop;
using Assets::Scripts::PaintSurface;
using engine::Color32;
using paint_test::LiteralSurface;

// Makes PaintDisc run with one of the instruction sets it has here, by its place in
// PaintTargets(), for as long as it lives.
class OnTarget {
public:
    // The setting is global to the process, so only one of these should live at a time. An index
    // past the end throws from at().
    explicit OnTarget(size_t index) {
        hwy::SetSupportedTargetsForTest(Assets::Scripts::PaintTargets().at(index));
    }
    // Zero lifts the restriction and returns Highway to its normal choice of instruction set.
    ~OnTarget() { hwy::SetSupportedTargetsForTest(0); }
    OnTarget(const OnTarget&) = delete;
    OnTarget& operator=(const OnTarget&) = delete;
};

std::string TargetName(size_t index) {
    return hwy::TargetName(Assets::Scripts::PaintTargets().at(index));
}

// Every instruction set, by place: plain numbers pass more cheaply through gtest's
// generators than a list of 64-bit target bits.
auto Targets() {
    // Range leaves out its end value, so the places run from 0 to size - 1.
    return testing::Range(size_t{0}, Assets::Scripts::PaintTargets().size());
}

// Fills in just the fields the tests vary; the centre is given in pixels, so (128, 128) is the
// middle of the surface.
PaintDrop DropAt(float x, float y, int32_t radius, Color32 color) {
    PaintDrop drop;
    drop.texCoords = {x, y};
    drop.radius = radius;
    drop.color = color;
    return drop;
}

// Random drops that reach every part of the rule: centres inside, on and past every edge and
// corner, radii around the row-length limit, colours that match the correct one in RGB only,
// blank-looking colours with alpha 0.
class DropGenerator {
public:
    // A fixed seed makes a failing run repeatable with the same build. The distributions are
    // defined by the standard library in use, so another library may produce other drops from the
    // same seed.
    explicit DropGenerator(uint32_t seed) : _random(seed) {}

    int Int(int low, int high) { return std::uniform_int_distribution<int>(low, high)(_random); }
    float Float(float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(_random);
    }

    // Alpha is forced to 0 in about a quarter of the colours, since a drop with alpha 0 leaves its
    // pixels counting as blank.
    Color32 AnyColor() { return Color32(Byte(), Byte(), Byte(), Int(0, 3) == 0 ? 0 : Byte()); }

    Color32 CorrectColor() {
        switch (Int(0, 3)) {
            case 0:
                // Black matters because blank pixels have the same RGB: painting another colour
                // over them takes the correct count below zero.
                return Color32(0, 0, 0, Byte());
            case 1:
                return Color32(255, 255, 255, 255);
            default:
                return AnyColor();
        }
    }

    // Half of the choices are tied to special colours: the correct RGB with any alpha, the correct
    // RGB with alpha 0, and black. Fully random colours would almost never match the correct one.
    Color32 DropColor(Color32 correct) {
        switch (Int(0, 5)) {
            case 0:
                return Color32(correct.r, correct.g, correct.b, Byte());
            case 1:
                return Color32(correct.r, correct.g, correct.b, 0);
            case 2:
                return Color32(0, 0, 0, Byte());
            default:
                return AnyColor();
        }
    }

    float Coordinate() {
        switch (Int(0, 6)) {
            case 0:
                return Float(-0.99f, 0.99f);  // truncates to 0 from either side
            case 1:
                return Float(-150.0f, 0.0f);
            case 2:
                // Far enough out that some discs miss the surface's own columns completely, while
                // others reach back in from the right edge.
                return Float(256.0f, 420.0f);
            case 3:
                return Float(240.0f, 256.0f);
            case 4:
                return Float(0.0f, 16.0f);
            default:
                return Float(0.0f, 256.0f);
        }
    }

    int32_t Radius() {
        switch (Int(0, 5)) {
            case 0:
                return Int(0, 3);
            case 1:
                // A row is 2r pixels long, so it fills the 256 pixel width at 128 and is longer
                // from 129 on. This range lies on both sides of that change.
                return Int(125, 140);
            default:
                return Int(4, 40);
        }
    }

private:
    uint8_t Byte() { return static_cast<uint8_t>(Int(0, 255)); }

    std::mt19937 _random;
};

// Lists the rows with at least one differing byte, so a change in alpha alone counts as well. Both
// buffers must hold all 256 rows.
std::vector<int> ChangedRows(const std::vector<Color32>& before, std::span<const Color32> after) {
    std::vector<int> rows;
    for (int row = 0; row < 256; ++row) {
        if (std::memcmp(before.data() + row * 256, after.data() + row * 256,
                        256 * sizeof(Color32)) != 0) {
            rows.push_back(row);
        }
    }
    return rows;
}

// Every instruction set the kernel can run with here, each against the same drops.
class DiscKernelDifferential : public testing::TestWithParam<std::tuple<size_t, uint32_t>> {};

TEST_P(DiscKernelDifferential, MatchesTheLiteralRuleAfterEveryDisc) {
    // Has to be in place before the first disc is painted, and lasts to the end of the test.
    const OnTarget target(std::get<0>(GetParam()));
    DropGenerator generate(std::get<1>(GetParam()));
    PaintSurface surface;
    LiteralSurface literal;
    surface.correctColor = literal.correctColor = generate.CorrectColor();

    // The surface is not cleared between drops, so later discs meet blank, correct and wrong
    // pixels in a mixture that a single disc could not produce.
    for (int step = 0; step < 400; ++step) {
        const PaintDrop drop = DropAt(generate.Coordinate(), generate.Coordinate(),
                                      generate.Radius(), generate.DropColor(surface.correctColor));
        // The reference's pixels serve as the earlier state of both, since the previous step has
        // asserted them equal.
        const std::vector<Color32> before = literal.pixels;
        surface.Spread(drop);
        literal.Spread(drop.texCoords.x, drop.texCoords.y, drop.radius, drop.color);

        SCOPED_TRACE(testing::Message() << "step " << step << " centre " << drop.texCoords.x << ", "
                                        << drop.texCoords.y << " r " << drop.radius);
        ASSERT_EQ(surface.TotalPixels(), literal.totalPixels);
        ASSERT_EQ(surface.CorrectPixels(), literal.correctPixels);
        ASSERT_EQ(std::memcmp(surface.Pixels().data(), literal.pixels.data(),
                              literal.pixels.size() * sizeof(Color32)),
                  0);
        // Taken after every disc, so the rows belong to this disc alone. The check goes one way:
        // each changed row must be reported, but extra reported rows are allowed.
        const DirtyRows dirty = surface.TakeDirtyRows();
        for (int row : ChangedRows(before, surface.Pixels()))
            ASSERT_TRUE(dirty.Contains(row));
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, DiscKernelDifferential,
                         testing::Combine(Targets(), testing::Values(1u, 2u, 3u, 4u, 5u, 6u)),
                         [](const testing::TestParamInfo<std::tuple<size_t, uint32_t>>& info) {
                             // gtest needs unique names without spaces or punctuation, so the
                             // parts are simply joined, ending for example in Seed3.
                             return TargetName(std::get<0>(info.param)) + "Seed" +
                                    std::to_string(std::get<1>(info.param));
                         });

class DiscKernelOnTarget : public testing::TestWithParam<size_t> {};

// A colour with alpha 0 leaves its pixels blank, so every visit counts; a radius whose rows
// overlap through the row wrap visits some pixels twice and counts them twice.
TEST_P(DiscKernelOnTarget, CountsPixelsVisitedTwiceByTheLargestDiscs) {
    const OnTarget target(GetParam());
    // Up to 128 a row fits the width. At 129 the widest row has 258 pixels, two more than the
    // surface is wide, so it runs into its neighbours' pixels.
    for (int32_t r : {127, 128, 129, 130, 140}) {
        PaintSurface surface;
        LiteralSurface literal;
        const Color32 clear(10, 20, 30, 0);
        surface.Spread(DropAt(128.0f, 128.0f, r, clear));
        literal.Spread(128.0f, 128.0f, r, clear);
        EXPECT_EQ(surface.TotalPixels(), literal.totalPixels) << "r " << r;
        EXPECT_EQ(surface.CorrectPixels(), literal.correctPixels) << "r " << r;
    }
}

INSTANTIATE_TEST_SUITE_P(Targets, DiscKernelOnTarget, Targets(),
                         [](const testing::TestParamInfo<size_t>& info) {
                             return TargetName(info.param);
                         });

// A pixel is painted when its alpha is not 0. This counts what is on the surface, unlike
// TotalPixels, which is a running count kept while painting.
int PaintedPixels(std::span<const Color32> pixels) {
    int painted = 0;
    for (const Color32& pixel : pixels)
        painted += pixel.a != 0;
    return painted;
}

const Color32 Red(200, 30, 30, 255);
const Color32 White(255, 255, 255, 255);

TEST(DiscKernel, FirstDiscOfADropCountsAllButTheCentre) {
    PaintSurface surface;
    surface.Spread(DropAt(128.0f, 128.0f, 9, Red));
    // 253 whole-number offsets lie within distance 9 of the centre; leaving out the far right and
    // far top ones gives 251.
    EXPECT_EQ(PaintedPixels(surface.Pixels()), 251);
    EXPECT_EQ(surface.TotalPixels(), 250);

    surface.Spread(DropAt(128.0f, 128.0f, 10, Red));
    EXPECT_EQ(PaintedPixels(surface.Pixels()), 315);
    // The larger disc covers 315 pixels, of which 251 were painted before, so 64 are new. The
    // centre is no longer blank and adds nothing this time.
    EXPECT_EQ(surface.TotalPixels(), 250 + 64);
}

TEST(DiscKernel, DiscIsOnePixelShorterOnTheRightAndTop) {
    PaintSurface surface;
    surface.Spread(DropAt(128.0f, 128.0f, 9, Red));
    const auto pixels = surface.Pixels();
    for (int column = 0; column < 256; ++column) {
        // The range is 128 - 9 to 128 + 8, and comparing for equality also proves that the columns
        // outside it stay unpainted.
        EXPECT_EQ(pixels[128 * 256 + column] == Red, column >= 119 && column <= 136) << column;
    }
    EXPECT_EQ(pixels[(128 - 9) * 256 + 128], Red);
    EXPECT_EQ(pixels[(128 + 8) * 256 + 128], Red);
    EXPECT_EQ(pixels[(128 + 9) * 256 + 128], Color32());
}

TEST(DiscKernel, DiscOverTheRightEdgeContinuesOnTheNextRow) {
    PaintSurface surface;
    // The centre column truncates to 255, and the row runs from 255 - 9 = 246 to 255 + 8 = 263,
    // which is column 7 of the row after.
    surface.Spread(DropAt(255.5f, 100.0f, 9, Red));
    const auto pixels = surface.Pixels();
    // Row 100 runs from column 246 to the edge, then columns 0..7 of row 101.
    for (int column = 246; column < 256; ++column)
        EXPECT_EQ(pixels[100 * 256 + column], Red);
    for (int column = 0; column <= 7; ++column)
        EXPECT_EQ(pixels[101 * 256 + column], Red);
    EXPECT_EQ(pixels[101 * 256 + 8], Color32());
}

TEST(DiscKernel, CentreBelowTheBufferIsNotWritten) {
    PaintSurface surface;
    // The centre row is -3, so only the rows from 3 to 8 above it fall on the surface.
    surface.Spread(DropAt(40.0f, -3.0f, 9, Red));
    // Every painted pixel was counted: none was the uncounted centre.
    EXPECT_GT(surface.TotalPixels(), 0);
    EXPECT_EQ(PaintedPixels(surface.Pixels()), surface.TotalPixels());
    EXPECT_EQ(surface.Pixels()[40], Red);
}

TEST(DiscKernel, CoordinatesTruncateTowardsZero) {
    PaintSurface surface;
    // Rounding down would put the centre at (-1, -1), outside the surface. Radius 0 leaves the
    // centre as the only pixel, so it is painted while the total stays 0.
    surface.Spread(DropAt(-0.5f, -0.5f, 0, Red));
    EXPECT_EQ(surface.Pixels()[0], Red);
    EXPECT_EQ(surface.TotalPixels(), 0);
}

TEST(DiscKernel, CentreFarOutsideOrNotANumberPaintsNothing) {
    // C++ leaves the conversion of each of these values to a 32-bit int undefined, so they have to
    // be caught before any pixel position is computed from them.
    for (float x : {1e12f, -1e12f, std::numeric_limits<float>::quiet_NaN()}) {
        PaintSurface surface;
        surface.Spread(DropAt(x, 100.0f, 20, Red));
        EXPECT_EQ(PaintedPixels(surface.Pixels()), 0) << x;
        EXPECT_TRUE(surface.TakeDirtyRows().Empty()) << x;
    }
}

struct CorrectCase {
    const char* name;
    Color32 correct;
    Color32 first;
    Color32 second;
    // The unit is 250 pixels, and -1 stands for a correct count of -250.
    int correctAfterFirst;   // in units of the disc's counted pixels
    int correctAfterSecond;  // likewise
};

class DiscCorrectCount : public testing::TestWithParam<CorrectCase> {};

// A disc of radius 9 on a blank part counts 250 pixels; the centre is painted uncounted.
TEST_P(DiscCorrectCount, FollowsTheRgbOfThePixels) {
    const CorrectCase& c = GetParam();
    PaintSurface surface;
    surface.correctColor = c.correct;
    surface.Spread(DropAt(60.0f, 60.0f, 9, c.first));
    EXPECT_EQ(surface.CorrectPixels(), c.correctAfterFirst * 250);
    EXPECT_EQ(surface.TotalPixels(), 250);
    // The same disc again: its pixels are no longer blank, so the total stays at 250 and only the
    // correct count can move.
    surface.Spread(DropAt(60.0f, 60.0f, 9, c.second));
    EXPECT_EQ(surface.CorrectPixels(), c.correctAfterSecond * 250);
    EXPECT_EQ(surface.TotalPixels(), 250);
}

// In the alpha case, white with alpha 40 still counts as the correct white and adds 250; the red
// that follows takes the same 250 away, ending at 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiscCorrectCount,
    testing::Values(
        CorrectCase{"CorrectThenWrong", White, White, Red, 1, 0},
        CorrectCase{"WrongThenCorrect", White, Red, White, 0, 1},
        CorrectCase{"OnlyAlphaDiffers", White, Color32(255, 255, 255, 40), Red, 1, 0},
        // Blank pixels already match black, so painting black counts nothing and
        // painting over blank with another colour counts below zero.
        CorrectCase{"BlackOnBlank", Color32(0, 0, 0, 255), Color32(0, 0, 0, 255), Red, 0, -1},
        CorrectCase{"OtherOnBlackBlank", Color32(0, 0, 0, 255), Red, Color32(0, 0, 0, 9), -1, 0}),
    [](const testing::TestParamInfo<CorrectCase>& info) { return info.param.name; });

}  // namespace
