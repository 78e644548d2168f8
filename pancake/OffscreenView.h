#pragma once

#include <memory>
#include <string>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "pancake/AdScreen.h"
#include "pancake/GameSession.h"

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

    OffscreenView(const OffscreenView&) = delete;
    OffscreenView& operator=(const OffscreenView&) = delete;

    engine::backend::GlRenderer& renderer() { return *renderer_; }

private:
    explicit OffscreenView(GameSession& session) : ads_(session.world(), session.adNetwork()) {}

    AdScreen ads_;
    std::unique_ptr<engine::backend::SdlWindow> window_;
    std::unique_ptr<engine::backend::GlRenderer> renderer_;
};
