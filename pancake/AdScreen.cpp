/*
 * Translates the simulated network's current ads into overlay state for drawing, and takes presses
 * while a full-screen ad is up.
 */
#include "pancake/AdScreen.h"

#include <algorithm>

using engine::backend::AdOverlayPass;
using engine::backend::AdOverlayState;

AdOverlayState AdScreen::State() const {
    AdOverlayState state;
    state.banner = network_.BannerShownAt(sdk::IAdNetworkSdk::BannerPosition::BottomCenter);
    if (const auto& shown = network_.shownAd()) {
        state.fullScreen = shown->kind == sdk::SimulatedAdNetwork::ShownAd::Kind::Rewarded
                               ? AdOverlayState::FullScreen::Rewarded
                               : AdOverlayState::FullScreen::Interstitial;
        // Shown at 10 with length 5, an ad has 3 seconds left at time 12 and stays at 0 after 15.
        state.secondsLeft = std::max(0.0, shown->shownAt + shown->length - world_.time());
    }
    return state;
}

void AdScreen::Draw(engine::backend::Draw2D& draw, int width, int height) const {
    AdOverlayPass::Draw(draw, State(), width, height);
}

bool AdScreen::Press(engine::Vector2 point, int width, int height) {
    if (!network_.shownAd())
        return false;
    // Needs the same width and height as Draw, or the button's area won't match the picture.
    if (AdOverlayPass::CloseButton(width, height).Contains(point))
        network_.CloseShownAd();
    return true;
}
