/*
 * Draws the ad overlay through the offscreen renderer and checks the result by pixel colour and by
 * the rectangles AdOverlayPass reports. Show installs the overlay callback for a given state and
 * then renders a frame, which the tests probe. Pixel y counts from the bottom, and sizes are half
 * those of the 720 x 1280 layout.
 */
#include "engine/backend/AdOverlayPass.h"

#include <gtest/gtest.h>

#include "tests/engine/backend/OffscreenFixture.h"

namespace {

using engine::Color32;
using engine::backend::AdOverlayPass;
using engine::backend::AdOverlayState;

// The overlay over an empty 360 x 640 scene: half the 720 x 1280 layout.
class AdOverlayPassTest : public backend_test::OffscreenTest {
protected:
    AdOverlayPassTest() {
        width = 360;
        height = 640;
    }

    engine::backend::Screenshot Show(AdOverlayState state) {
        // The state is copied into the callback, so it does not depend on the parameter's
        // lifetime, while width and height are read from the fixture when the overlay is drawn.
        renderer->SetOverlay([state, this](engine::backend::Draw2D& draw) {
            AdOverlayPass::Draw(draw, state, width, height);
        });
        return Frame();
    }
};

TEST_F(AdOverlayPassTest, BannerIsAWhiteStripAlongTheBottom) {
    const auto shot = Show({.banner = true});
    EXPECT_TRUE(backend_test::Near(shot.Pixel(350, 5), Color32{255, 255, 255, 255}));
    // Ten pixels above the 70 pixel strip the empty scene must still be black.
    EXPECT_TRUE(backend_test::Near(shot.Pixel(180, 80), Color32{0, 0, 0, 255}));
    EXPECT_FLOAT_EQ(AdOverlayPass::Banner(width, height).height, 70);
}

TEST_F(AdOverlayPassTest, FullScreenAdCoversTheGameWithItsCloseButtonTopRight) {
    const auto shot =
        Show({.fullScreen = AdOverlayState::FullScreen::Rewarded, .secondsLeft = 2.5});
    const engine::Rect close = AdOverlayPass::CloseButton(width, height);
    // Right and top edges at 348 and 628 leave a margin of 12 pixels to the 360 x 640 window.
    EXPECT_FLOAT_EQ(close.xMax(), 348);
    EXPECT_FLOAT_EQ(close.yMax(), 628);
    // The button's red rim, and the dim cover elsewhere.
    const Color32 button = shot.Pixel(static_cast<int>(close.x) + 2, static_cast<int>(close.y) + 2);
    EXPECT_TRUE(backend_test::Near(button, Color32{229, 72, 77, 255}, 12))
        << backend_test::Describe(button);
    const Color32 cover = shot.Pixel(20, 20);
    EXPECT_TRUE(backend_test::Near(cover, Color32{24, 14, 8, 255}, 6))
        << backend_test::Describe(cover);
    // Yellow ink in the countdown's line, a quarter of the way up from the middle.
    int yellow = 0;
    for (int y = 255; y < 300; ++y)
        for (int x = 0; x < width; ++x)
            yellow += backend_test::Near(shot.Pixel(x, y), Color32{255, 200, 61, 255}, 40);
    // Counting roughly matching pixels avoids depending on exact glyph shapes and smoothed edges.
    // The picture is kept only when the check fails.
    EXPECT_GT(yellow, 50) << backend_test::KeepPicture(shot, "ad-overlay");
}

}  // namespace
