#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace engine::backend {

class Draw2D;

// What a simulated ad network has on the screen, as a real network's SDK would draw it over
// the game.
struct AdOverlayState {
    enum class FullScreen { None, Rewarded, Interstitial };
    bool banner = false;  // a banner strip along the bottom
    FullScreen fullScreen = FullScreen::None;
    double secondsLeft = 0;  // until the full-screen ad closes by itself
};

// Draws the ad placeholders: the banner strip at the bottom, and over everything a full-screen
// ad with its countdown and a close button. Sizes follow the 720 x 1280 layout of the screens.
class AdOverlayPass {
public:
    static void Draw(Draw2D& draw, const AdOverlayState& state, int width, int height);
    // The close button of a full-screen ad, in screen pixels.
    static Rect CloseButton(int width, int height);
    static Rect Banner(int width, int height);
};

}  // namespace engine::backend
