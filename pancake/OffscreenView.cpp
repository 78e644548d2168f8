/*
 * Builds a hidden window, a GL renderer on it and an overlay that draws the session's ads, in that
 * order because each step needs the one before. If the window or the renderer cannot be opened,
 * the result holds no view and a message.
 */
#include "pancake/OffscreenView.h"

#include <SDL2/SDL_hints.h>

#include "engine/render/Screen.h"

OffscreenView::Opened OffscreenView::Open(GameSession& session) {
    // Never a window on the desktop, whatever the environment names.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    std::unique_ptr<OffscreenView> view(new OffscreenView(session));
    engine::backend::WindowOptions options;
    options.title = "Pancake kitchen";
    options.width = engine::Screen::width();
    options.height = engine::Screen::height();
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    auto window = engine::backend::SdlWindow::Open(options);
    if (!window.window)
        return Opened{nullptr, "cannot render offscreen: " + window.error};
    view->window_ = std::move(window.window);
    auto renderer = engine::backend::GlRenderer::Open(session.world(), *view->window_);
    if (!renderer.renderer)
        return Opened{nullptr, "cannot render offscreen: " + renderer.error};
    view->renderer_ = std::move(renderer.renderer);
    OffscreenView& v = *view;
    // The lambda refers to the view object itself, which keeps its heap address when the
    // unique_ptr is moved out below; a reference to the local pointer would not outlive this call.
    view->renderer_->SetOverlay([&v](engine::backend::Draw2D& draw) {
        v.ads_.Draw(draw, v.window_->pixelWidth(), v.window_->pixelHeight());
    });
    return Opened{std::move(view), {}};
}
