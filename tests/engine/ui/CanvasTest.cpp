/*
 * Checks that a root canvas covers the screen whatever its scale, and that the scaler derives that
 * scale from the screen size and a reference layout. Child rectangles are placed in canvas units,
 * and the tests compare their world rectangles in pixels. The screen size is shared static state,
 * so the fixture resets it before and after each test. The last cases cover drawing order and
 * refused settings.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "support/WorldFixture.h"

namespace {

using engine::Canvas;
using engine::CanvasScaler;
using engine::GameObject;
using engine::Rect;
using engine::RectTransform;
using engine::Screen;
using engine::Vector2;

// Scaled positions go through float arithmetic, so they may be off by a hundredth of a pixel.
void ExpectRectNear(const Rect& actual, const Rect& expected, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-2f) << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-2f) << label;
    EXPECT_NEAR(actual.width, expected.width, 1e-2f) << label;
    EXPECT_NEAR(actual.height, expected.height, 1e-2f) << label;
}

class CanvasTest : public testing_support::WorldTest {
protected:
    // The tests that set no resolution rely on the reset screen being 1080 x 1920.
    CanvasTest() { Screen::Reset(); }
    ~CanvasTest() override { Screen::Reset(); }

    // A canvas with a scaler for a 1080 x 1920 layout that matches the width.
    Canvas& ScaledCanvas(GameObject& object) {
        // The scaler goes on first, so the canvas finds it already there when it is added.
        object.AddComponent<CanvasScaler>();
        return object.AddComponent<Canvas>();
    }

    // 100 x 100 in the canvas's upper-right corner, 10 units in from both edges.
    RectTransform& Corner(GameObject& canvas) {
        auto& rect = canvas.CreateChild("corner").AddComponent<RectTransform>();
        rect.SetAnchorMin({1, 1});
        rect.SetAnchorMax({1, 1});
        rect.SetPivot({1, 1});
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({-10, -10});
        return rect;
    }

    // Anchored to all four corners with no extra size, so it should match the canvas exactly at
    // any resolution.
    RectTransform& Stretched(GameObject& canvas) {
        auto& rect = canvas.CreateChild("stretched").AddComponent<RectTransform>();
        rect.SetAnchorMin({0, 0});
        rect.SetAnchorMax({1, 1});
        rect.SetSizeDelta({0, 0});
        rect.SetAnchoredPosition({0, 0});
        return rect;
    }
};

TEST_F(CanvasTest, AnUnscaledCanvasCoversTheScreenInPixels) {
    GameObject& object = world.CreateObject("canvas");
    Canvas& canvas = object.AddComponent<Canvas>();
    EXPECT_EQ(canvas.scaleFactor(), 1.0f);
    ExpectRectNear(canvas.rectTransform().worldRect(), {0, 0, 1080, 1920}, "canvas");
    // The y axis points up from the lower-left corner. The right edge is at 1080 - 10 = 1070, so x
    // is 970; the top is at 1910, so y is 1810.
    ExpectRectNear(Corner(object).worldRect(), {970, 1810, 100, 100}, "corner");
}

// Here matchValue blends between the width ratio at 0 and the height ratio at 1.
struct ScaleCase {
    const char* label;
    CanvasScaler::ScaleMode mode;
    CanvasScaler::ScreenMatchMode match;
    float matchValue;
    Vector2 screen;
    float expected;
};

TEST_F(CanvasTest, TheScalerPicksTheFactorFromTheScreen) {
    using Mode = CanvasScaler::ScaleMode;
    using Match = CanvasScaler::ScreenMatchMode;
    // Ratios are taken against 1080 x 1920. A 1080 x 3840 screen has a width ratio of 1 and a
    // height ratio of 2, so the match value alone decides which is used. For 2160 x 1920 they are
    // 2 and 1: the halfway blend averages their logarithms and gives the square root of 2, about
    // 1.414, where a plain average would give 1.5.
    const ScaleCase cases[] = {
        {"width, half size",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         {540, 960},
         0.5f},
        {"width ignores height",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0,
         {1080, 3840},
         1.0f},
        {"height ignores width",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         1,
         {1080, 3840},
         2.0f},
        {"half way blends logarithmically",
         Mode::ScaleWithScreenSize,
         Match::MatchWidthOrHeight,
         0.5f,
         {2160, 1920},
         std::sqrt(2.0f)},
        {"expand takes the smaller ratio",
         Mode::ScaleWithScreenSize,
         Match::Expand,
         0,
         {2160, 1920},
         1.0f},
        {"shrink takes the larger ratio",
         Mode::ScaleWithScreenSize,
         Match::Shrink,
         0,
         {2160, 1920},
         2.0f},
        {"constant pixel size",
         Mode::ConstantPixelSize,
         Match::MatchWidthOrHeight,
         0,
         {2160, 1920},
         3.0f},
    };
    for (const ScaleCase& c : cases) {
        GameObject& object = world.CreateObject(c.label);
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.SetReferenceResolution({1080, 1920});
        scaler.SetUiScaleMode(c.mode);
        scaler.SetScreenMatchMode(c.match);
        scaler.SetMatchWidthOrHeight(c.matchValue);
        // Set in each case, though only the constant mode should use it. The others would be
        // visibly wrong if the 3 leaked into their result.
        scaler.SetScaleFactor(3.0f);
        EXPECT_NEAR(scaler.ScaleFactorFor(c.screen), c.expected, 1e-5f) << c.label;
    }
}

TEST_F(CanvasTest, AScaledCanvasStillCoversTheScreenAndKeepsItsAnchors) {
    Screen::SetResolution(2160, 3840);
    GameObject& object = world.CreateObject("canvas");
    Canvas& canvas = ScaledCanvas(object);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 2.0f);
    // The local rectangle is in canvas units and centred on the pivot: 2160 pixels at a scale of 2
    // are 1080 units, from -540 to 540.
    ExpectRectNear(canvas.rectTransform().rect(), {-540, -960, 1080, 1920}, "canvas units");
    ExpectRectNear(canvas.rectTransform().worldRect(), {0, 0, 2160, 3840}, "canvas pixels");
    // The corner starts 110 units in from the right and the top, which is 220 pixels: 2160 - 220 =
    // 1940 and 3840 - 220 = 3620.
    ExpectRectNear(Corner(object).worldRect(), {1940, 3620, 200, 200}, "corner");
}

TEST_F(CanvasTest, AChangedScreenIsFollowedByTheNextFrame) {
    GameObject& object = world.CreateObject("canvas");
    Canvas& canvas = ScaledCanvas(object);
    // Both children are laid out for the first screen size, so they must be placed anew once it
    // changes.
    RectTransform& corner = Corner(object);
    RectTransform& stretched = Stretched(object);

    Screen::SetResolution(1920, 1080);
    // The new size is picked up by a frame, so the checks have to come after this step.
    world.Step();
    const float scale = 1920.0f / 1080.0f;
    EXPECT_NEAR(canvas.scaleFactor(), scale, 1e-5f);
    ExpectRectNear(stretched.worldRect(), {0, 0, 1920, 1080}, "stretched");
    // The inset of 10 and the size of 100 both grow with the scale, hence 110 * scale from each
    // far edge. With a scale of about 1.78 the left edge is near 1724.
    ExpectRectNear(corner.worldRect(),
                   {1920 - 110 * scale, 1080 - 110 * scale, 100 * scale, 100 * scale}, "corner");
    // The anchored position is in canvas units, so it must not change when the screen does.
    EXPECT_TRUE(Vector2::Approximately(corner.anchoredPosition(), {-10, -10}));
}

TEST_F(CanvasTest, ScalerChangesApplyAtOnce) {
    // Taller than the reference but just as wide, so matching the width gives a scale of 1.
    Screen::SetResolution(1080, 2400);
    GameObject& object = world.CreateObject("canvas");
    Canvas& canvas = ScaledCanvas(object);
    auto& scaler = *object.GetComponent<CanvasScaler>();
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);

    // No frame is stepped here, unlike after a screen change: the new setting must show at the
    // next query. Matching the height gives 2400 / 1920 = 1.25, and the width becomes 1080 / 1.25
    // = 864 units.
    scaler.SetMatchWidthOrHeight(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.25f);
    ExpectRectNear(canvas.rectTransform().rect(), {-432, -960, 864, 1920}, "matched height");

    // A disabled scaler counts as none, so one unit is one pixel again and the canvas measures
    // 1080 x 2400.
    scaler.SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    ExpectRectNear(canvas.rectTransform().rect(), {-540, -1200, 1080, 2400}, "no scaler");
}

TEST_F(CanvasTest, ACanvasIgnoresWhereItsParentIs) {
    GameObject& holder = world.CreateObject("holder");
    // Either the offset or the scale would move the rectangles if the parent's transform were
    // applied, so the expected numbers are those of a canvas without a parent.
    holder.transform().SetPosition({300, -40, 5});
    holder.transform().SetLocalScale({3, 3, 3});
    GameObject& object = holder.CreateChild("canvas");
    Canvas& canvas = object.AddComponent<Canvas>();
    ExpectRectNear(canvas.rectTransform().worldRect(), {0, 0, 1080, 1920}, "canvas");
    ExpectRectNear(Corner(object).worldRect(), {970, 1810, 100, 100}, "corner");
}

TEST_F(CanvasTest, RootCanvasesComeBySortingOrderThenSceneOrder) {
    auto make = [&](const char* name, int order) -> Canvas& {
        Canvas& c = world.CreateObject(name).AddComponent<Canvas>();
        c.sortingOrder = order;
        return c;
    };
    Canvas& top = make("top", 5);
    Canvas& first = make("first", 0);
    Canvas& second = make("second", 0);
    // Its order of 9 would put it last in the list, so its absence shows that disabled canvases
    // are left out.
    Canvas& off = make("off", 9);
    off.SetEnabled(false);
    // A canvas inside another belongs to its root and is not listed itself, whatever its own order
    // says.
    Canvas& nested = second.gameObject().CreateChild("nested").AddComponent<Canvas>();
    nested.sortingOrder = 100;

    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), &second);
    // The list rises by sorting order. The two canvases with order 0 tie and keep the order in
    // which they were created, while top comes last although it was created first.
    EXPECT_EQ(Canvas::RootCanvases(world), (std::vector<Canvas*>{&first, &second, &top}));
}

TEST_F(CanvasTest, BadScalerSettingsAreRejected) {
    auto& scaler = world.CreateObject("scaler").AddComponent<CanvasScaler>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_THROW(scaler.SetReferenceResolution({0, 1920}), std::invalid_argument);
    EXPECT_THROW(scaler.SetReferenceResolution({1080, -1}), std::invalid_argument);
    // NaN makes every comparison false, so a plain test for zero or less would let it through.
    EXPECT_THROW(scaler.SetReferenceResolution({nan, 1920}), std::invalid_argument);
    EXPECT_THROW(scaler.SetMatchWidthOrHeight(nan), std::invalid_argument);
    EXPECT_THROW(scaler.SetScaleFactor(0), std::invalid_argument);
    EXPECT_THROW(scaler.SetScaleFactor(std::numeric_limits<float>::infinity()),
                 std::invalid_argument);
    // A finite match value out of range is clamped and not refused, unlike the settings above.
    scaler.SetMatchWidthOrHeight(1.5f);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 1.0f);
    scaler.SetMatchWidthOrHeight(-2);
    EXPECT_EQ(scaler.matchWidthOrHeight(), 0.0f);
    // No valid resolution was set in this test, so the default still being there shows that the
    // refused calls changed nothing.
    EXPECT_EQ(scaler.referenceResolution(), Vector2(1080, 1920));
}

}  // namespace
