#pragma once

#include <memory>
#include <string>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "pancake/AdScreen.h"
#include "pancake/GameSession.h"
#include "pancake/ScreenshotRequest.h"

// A headless run's way to pictures: a hidden window of SDL's offscreen driver (EGL on Mesa's
// software renderer) the size of the Screen. It draws only when asked, so the run's frames cost
// no more than without it.
class OffscreenView {
public:
    struct Opened {
        std::unique_ptr<OffscreenView> view;
        std::string error;
    };
    static Opened Open(GameSession& session);
    // The view a run's --screenshot needs: none, and no error, when it asks for no picture.
    static Opened OpenFor(const ScreenshotRequest& screenshot, GameSession& session) {
        return screenshot.wanted() ? Open(session) : Opened{};
    }

    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    engine::backend::GlRenderer& renderer() { return *renderer_; }

private:
    explicit OffscreenView(GameSession& session) : ads_(session.world(), session.adNetwork()) {}

    AdScreen ads_;
    std::unique_ptr<engine::backend::SdlWindow> window_;
    std::unique_ptr<engine::backend::GlRenderer> renderer_;
};
