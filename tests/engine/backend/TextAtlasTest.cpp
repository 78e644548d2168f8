/*
 * Checks how text is fitted into a box, which glyph quads come out, and when a layout is reused.
 * The atlas turns a string, a box and a style into a layout holding quads, a line count, the size
 * used and whether it fits. Tests compare those layouts with each other or with limits from the
 * style, so few exact glyph positions are written down. The atlas is opened once per suite and
 * shared, so its glyph caches carry over from test to test. The layout cache sits on top of it and
 * is judged by how many layouts it has made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/backend/TextAtlas.h"
#include "engine/backend/TextLayoutCache.h"
#include "engine/backend/TextStyle.h"
#include "engine/math/Vector2.h"

namespace {

using engine::Vector2;
using engine::backend::TextAtlas;
using engine::backend::TextLayout;
using engine::backend::TextLayoutCache;
using engine::backend::TextStyle;

// `least` is the smallest size the text may shrink to, so passing it equal to `size` forbids
// shrinking. The weight is left at the style's default, which the weight test uses as its bold
// case.
TextStyle Style(int size, int least, int lines, int outline = 0) {
    TextStyle style;
    style.pixelSize = size;
    style.minPixelSize = least;
    style.maxLines = lines;
    style.alignment = engine::TextAnchor::MiddleCenter;
    style.outline = outline;
    return style;
}

// The atlas needs the font, not a window.
class TextAtlasTest : public testing::Test {
protected:
    // Runs once for each suite, so the fit cases and the plain tests each open an atlas of their
    // own.
    static void SetUpTestSuite() {
        TextAtlas::Opened opened = TextAtlas::Open();
        ASSERT_TRUE(opened.atlas) << opened.error;
        atlas = std::move(opened.atlas);
    }
    static void TearDownTestSuite() { atlas.reset(); }

    // The furthest right edge among the glyph quads, or 0 for a layout without any. Rings are kept
    // in a separate list and do not count.
    static float Right(const TextLayout& layout) {
        float right = 0;
        for (const auto& q : layout.glyphs)
            right = std::max(right, q.screen.xMax());
        return right;
    }

    static inline std::unique_ptr<TextAtlas> atlas;
};

// One text, box and style, with the outcome expected of them. `lines` is the number laid out,
// which can exceed the style's maximum when the text does not fit.
struct FitCase {
    const char* name;
    const char* text;
    Vector2 box;
    TextStyle style;
    bool fits;
    int lines;
    // The size it comes out at: the style's, or less.
    bool shrunk;
};

class TextFitCases : public TextAtlasTest, public testing::WithParamInterface<FitCase> {};

TEST_P(TextFitCases, ShrinksAndWrapsAsItsStyleAllows) {
    const FitCase& c = GetParam();
    const TextLayout layout = atlas->Layout(c.text, c.box, c.style);
    EXPECT_EQ(layout.fits, c.fits);
    EXPECT_EQ(layout.lines, c.lines);
    if (c.shrunk) {
        EXPECT_LT(layout.pixelSize, c.style.pixelSize);
        EXPECT_GE(layout.pixelSize, c.style.minPixelSize);
    } else {
        // A text that fits unshrunk keeps its full size. One that fits at no allowed size is laid
        // out at the smallest.
        EXPECT_EQ(layout.pixelSize, c.fits ? c.style.pixelSize : c.style.minPixelSize);
    }
    if (layout.fits) {
        // Checked only for a fit, since a text that does not fit may run past its box.
        EXPECT_LE(Right(layout), c.box.x);
    }
}

// The same sentence fails at 200 wide with one line and fits at 260 with two, both times with
// shrinking forbidden. In the last case the box has ample room, but the break makes two lines
// where the style allows one, so it does not fit. The names become test names, so they must be
// unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TextFitCases,
    testing::Values(
        FitCase{"FitsAsItIs", "Next", {300, 60}, Style(36, 27, 1), true, 1, false},
        FitCase{"ShrinksIntoTheWidth", "Получить ×3", {200, 60}, Style(36, 18, 1), true, 1, true},
        FitCase{"OneLineNeverWraps",
                "I accept the User Agreement",
                {200, 96},
                Style(28, 28, 1),
                false,
                1,
                false},
        FitCase{"WrapsWhereItMay",
                "I accept the User Agreement",
                {260, 96},
                Style(28, 28, 2),
                true,
                2,
                false},
        FitCase{"TooManyLinesShrinks",
                "Please accept the User Agreement to start playing.",
                {420, 80},
                Style(28, 18, 2),
                true,
                2,
                true},
        FitCase{"ShrinksForTheHeight", "9999", {200, 30}, Style(34, 20, 1), true, 1, true},
        FitCase{
            "ALineBreakCountsAsALine", "one\ntwo", {300, 120}, Style(28, 28, 1), false, 2, false}),
    [](const testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST_F(TextAtlasTest, TheRingGoesRoundEachGlyph) {
    const TextLayout layout = atlas->Layout("Ok", {200, 60}, Style(36, 36, 1, 3));
    // Rings and glyphs pair up by index, so unequal counts would make the loop below meaningless.
    ASSERT_EQ(layout.outline.size(), layout.glyphs.size());
    for (size_t i = 0; i < layout.glyphs.size(); ++i) {
        const auto& ring = layout.outline[i].screen;
        const auto& glyph = layout.glyphs[i].screen;
        EXPECT_NEAR(ring.center().x, glyph.center().x, 1.0f);
        EXPECT_NEAR(ring.center().y, glyph.center().y, 1.0f);
        // An outline of 3 adds 3 pixels on each side, 6 in all. The tolerance leaves room for
        // rounding to whole pixels.
        EXPECT_NEAR(ring.width - glyph.width, 6, 1.0f);
    }
}

// Regular and bold share the atlas and its caches, but never each other's glyphs or advances:
// each weight comes out the same whichever was laid out first.
TEST_F(TextAtlasTest, EachWeightKeepsItsOwnGlyphs) {
    TextStyle regular = Style(28, 28, 1);
    regular.bold = false;
    const TextStyle bold = Style(28, 28, 1);
    const char* text = "Please accept";
    const TextLayout firstRegular = atlas->Layout(text, {540, 60}, regular);
    const TextLayout firstBold = atlas->Layout(text, {540, 60}, bold);
    EXPECT_LT(Right(firstRegular), Right(firstBold) - 10);
    // Laid out after bold has filled the caches: a cache that ignored the weight would hand back
    // bold glyphs here.
    const TextLayout againRegular = atlas->Layout(text, {540, 60}, regular);
    ASSERT_EQ(againRegular.glyphs.size(), firstRegular.glyphs.size());
    for (size_t i = 0; i < firstRegular.glyphs.size(); ++i) {
        EXPECT_EQ(againRegular.glyphs[i].screen, firstRegular.glyphs[i].screen) << i;
        EXPECT_NE(againRegular.glyphs[i].uv, firstBold.glyphs[i].uv) << i;
    }
}

// One bar under each line, as wide as its letters, a little below where they stand.
TEST_F(TextAtlasTest, AnUnderlineRunsUnderEachLine) {
    struct Case {
        Vector2 box;
        int lines;
    };
    // The text takes one line at 540 wide and has to wrap into two at 260.
    for (const Case& c : {Case{{540, 60}, 1}, Case{{260, 96}, 2}}) {
        TextStyle style = Style(28, 28, 2);
        const char* text = "Read the User Agreement";
        const TextLayout plain = atlas->Layout(text, c.box, style);
        style.underline = true;
        const TextLayout underlined = atlas->Layout(text, c.box, style);
        ASSERT_EQ(underlined.lines, c.lines);
        // The bars are stored among the glyphs, one more quad for each line.
        ASSERT_EQ(underlined.glyphs.size(), plain.glyphs.size() + static_cast<size_t>(c.lines));
        // The capital R that opens the text stands on the first line's baseline.
        const float foot = plain.glyphs.front().screen.yMin();
        // Starts inside out, with left at the box's far edge and right at 0, so the first glyph
        // sets both.
        float left = c.box.x, right = 0;
        size_t next = 0, bars = 0;
        for (const TextLayout::Quad& quad : underlined.glyphs) {
            const engine::Rect& q = quad.screen;
            // Walks both layouts in step. A quad equal to the next plain glyph is a letter, and
            // anything else is taken for a bar.
            if (next < plain.glyphs.size() && q == plain.glyphs[next].screen) {
                ++next;
                left = std::min(left, q.xMin());
                right = std::max(right, q.xMax());
                continue;
            }
            // A bar closes its line and spans the line's ink.
            SCOPED_TRACE(bars);
            EXPECT_NEAR(q.xMin(), left, 3.0f);
            EXPECT_NEAR(q.xMax(), right, 3.0f);
            EXPECT_GE(q.height, 1.0f);
            EXPECT_LE(q.height, 4.0f);
            // Only the first bar is held to `foot`, which is the first line's baseline. Since y
            // grows upwards, the bar's top must lie from 0 to 8 pixels below it.
            if (bars++ == 0) {
                EXPECT_LE(q.yMax(), foot);
                EXPECT_GE(q.yMax(), foot - 8);
            }
            left = c.box.x;
            right = 0;
        }
        // Every letter was met in order at its plain position, so underlining moved none of them.
        EXPECT_EQ(next, plain.glyphs.size());
        EXPECT_EQ(bars, static_cast<size_t>(c.lines));
    }
}

// A text is laid out again only when its string, style or box size changes, not every frame.
TEST_F(TextAtlasTest, TheCacheLaysATextOutOnlyWhenItChanges) {
    TextLayoutCache cache(*atlas);
    const TextStyle style = Style(30, 22, 1);
    // Draws one text for one frame and returns the running total of layouts made, not the number
    // for that frame.
    auto frame = [&](const char* text, Vector2 box, const TextStyle& s) {
        cache.Get(text, box, s);
        cache.EndFrame();
        return cache.layoutsMade();
    };
    EXPECT_EQ(frame("30%", {200, 56}, style), 1u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(frame("30%", {200, 56}, style), 1u) << "steady frame " << i;
    // A new string, then a wider box, then a larger size: each change alone costs one layout.
    EXPECT_EQ(frame("31%", {200, 56}, style), 2u);
    EXPECT_EQ(frame("31%", {220, 56}, style), 3u);
    EXPECT_EQ(frame("31%", {220, 56}, Style(32, 22, 1)), 4u);
    EXPECT_EQ(cache.size(), 1u) << "what went unused for a frame is let go";
    // Two texts drawn in the same frame keep their layouts side by side.
    for (int i = 0; i < 3; ++i) {
        cache.Get("a", {100, 40}, style);
        cache.Get("b", {100, 40}, style);
        cache.EndFrame();
    }
    // The 4 made above plus one each for "a" and "b". The second and third rounds reuse them.
    EXPECT_EQ(cache.layoutsMade(), 6u);
    EXPECT_EQ(cache.size(), 2u);
}

}  // namespace
