/*
 * Draws simulated ads: a banner strip along the bottom and a full-screen card with a countdown and
 * a close button. Sizes are given in layout pixels and multiplied by Unit, and y grows upwards
 * from the bottom edge. Draw takes the strip and the button from Banner and CloseButton, so their
 * geometry is changed there.
 */
#include "engine/backend/AdOverlayPass.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/backend/Draw2D.h"
#include "engine/math/Color.h"

namespace engine::backend {

namespace {

// Layout pixels of the 720 x 1280 reference screen per screen pixel, matched as the canvases
// match: the narrower side decides.
float Unit(int width, int height) {
    // A 1080 x 2400 screen gives min(1.5, 1.875) = 1.5, so 96 layout pixels become 144 on screen.
    return std::min(static_cast<float>(width) / 720.0f, static_cast<float>(height) / 1280.0f);
}

Color Hex(unsigned rgb, float alpha = 1.0f) {
    return Color(static_cast<float>((rgb >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
                 static_cast<float>(rgb & 0xFF) / 255.0f, alpha);
}

int Pixels(float layoutPixels, float unit) {
    // At least 1, so a tiny window never asks for text of size 0.
    return std::max(1, static_cast<int>(std::lround(layoutPixels * unit)));
}

}  // namespace

Rect AdOverlayPass::Banner(int width, int height) {
    // The bottom 140 layout pixels are kept free of touch targets for it.
    return Rect(0, 0, static_cast<float>(width), 140.0f * Unit(width, height));
}

Rect AdOverlayPass::CloseButton(int width, int height) {
    const float u = Unit(width, height);
    const float size = 96.0f * u;
    // Rect starts at its lower-left corner, so margin and size both come off the far edges: at
    // 1080 x 2400 the button is 144 wide and starts at x = 1080 - 36 - 144 = 900.
    return Rect(static_cast<float>(width) - 24.0f * u - size,
                static_cast<float>(height) - 24.0f * u - size, size, size);
}

void AdOverlayPass::Draw(Draw2D& draw, const AdOverlayState& state, int width, int height) {
    const float u = Unit(width, height);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    if (state.banner) {
        const Rect strip = Banner(width, height);
        draw.FillRect(strip, Hex(0xFFFFFF));
        // The edge line lies inside the strip's top 4 layout pixels, which the caption's height
        // leaves free.
        draw.FillRect(Rect(0, strip.yMax() - 4.0f * u, w, 4.0f * u), Hex(0xD9BF98));
        // Centred in the strip's height: (140 - 44) / 2 = 48 layout pixels above the bottom.
        const Rect badge(16.0f * u, strip.y + (strip.height - 44.0f * u) * 0.5f, 64.0f * u,
                         44.0f * u);
        draw.FillRect(badge, Hex(0xFF9F1C));
        draw.Text("AD", badge, TextAnchor::MiddleCenter, Pixels(26, u), Hex(0xFFFFFF));
        draw.Text("Simulated banner ad",
                  Rect(badge.xMax() + 16.0f * u, strip.y, w - badge.xMax() - 32.0f * u,
                       strip.height - 4.0f * u),
                  TextAnchor::MiddleLeft, Pixels(28, u), Hex(0x8C6E55));
    }
    // The banner is drawn before this, so a full-screen ad covers it.
    if (state.fullScreen == AdOverlayState::FullScreen::None)
        return;
    const bool rewarded = state.fullScreen == AdOverlayState::FullScreen::Rewarded;
    draw.FillRect(Rect(0, 0, w, h), Hex(0x1A0F08, 0.94f));
    // The title's box starts 40 layout pixels above mid-screen; the lines below are placed by
    // lowering its y.
    const Rect title(40.0f * u, h * 0.5f + 40.0f * u, w - 80.0f * u, 120.0f * u);
    draw.Text(rewarded ? "Rewarded video" : "Interstitial ad", title, TextAnchor::LowerCenter,
              Pixels(46, u), Hex(0xFFF6E6));
    draw.Text("Simulated ad network", Rect(title.x, title.y - 64.0f * u, title.width, 56.0f * u),
              TextAnchor::MiddleCenter, Pixels(28, u), Hex(0xCFC8BE));
    // Rounded up, so 4.2 seconds show as 5 and 0 appears only once the time has run out; a
    // negative rest also shows 0.
    const int left = static_cast<int>(std::ceil(std::max(0.0, state.secondsLeft)));
    draw.Text("Closes in " + std::to_string(left) + " s",
              Rect(title.x, title.y - 160.0f * u, title.width, 72.0f * u), TextAnchor::MiddleCenter,
              Pixels(40, u), Hex(0xFFC83D));
    if (rewarded)
        draw.Text("Closing it now gives no reward",
                  Rect(title.x, title.y - 230.0f * u, title.width, 56.0f * u),
                  TextAnchor::MiddleCenter, Pixels(26, u), Hex(0xCFC8BE));
    // Drawn after the backdrop, which would otherwise tint it.
    const Rect close = CloseButton(width, height);
    draw.FillRect(close, Hex(0xE5484D));
    draw.Text("\u2715", close, TextAnchor::MiddleCenter, Pixels(56, u), Hex(0xFFFFFF));
}

}  // namespace engine::backend
