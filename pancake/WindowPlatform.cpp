/*
 * Ties the game's world to an SDL window. Join opens the window and the renderer, then registers
 * input and drawing as systems of the world. Poll pumps the events, whose handlers set the flags
 * that Finished, Paused and Present read afterwards. Present swaps the drawn picture in, and Leave
 * logs the frame counts and stores the window's placement, which the next run's Join loads.
 */
#include "pancake/WindowPlatform.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/backend/WindowPlacement.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "pancake/GameSession.h"
#include "pancake/RunSummary.h"

using engine::backend::WindowPlacement;

WindowPlatform::WindowPlatform(const engine::RunOptions& options)
    : size_(options.size), placementPath_(WindowPlacement::DefaultPath()) {}

// The world was given references to both systems, so they are taken out before the members are
// destroyed. Either can be empty when Join stopped early, and world_ is used only if one is set.
WindowPlatform::~WindowPlatform() {
    if (input_)
        world_->RemoveSystem(*input_);
    if (renderer_)
        world_->RemoveSystem(*renderer_);
}

std::string WindowPlatform::Join(GameSession& session) {
    world_ = &session.world();
    engine::backend::WindowOptions options;
    options.title = "Pancake kitchen";
    if (auto saved =
            placementPath_.empty() ? std::nullopt : WindowPlacement::Load(placementPath_)) {
        options.x = saved->geometry.x;
        options.y = saved->geometry.y;
        options.width = saved->geometry.width;
        options.height = saved->geometry.height;
        options.fullscreen = saved->fullscreen;
    }
    // A size asked for on the command line stands over the one kept from the last run.
    if (size_) {
        options.width = size_->width;
        options.height = size_->height;
        options.fullscreen = false;
    }
    engine::backend::SdlWindow::Opened window = engine::backend::SdlWindow::Open(options);
    if (!window.window)
        return window.error;
    window_ = std::move(window.window);
    auto renderer = engine::backend::GlRenderer::Open(*world_, *window_);
    if (!renderer.renderer)
        return renderer.error;
    renderer_ = std::move(renderer.renderer);

    ads_.emplace(*world_, session.adNetwork());
    // This overlay and the input handlers below capture this, so the platform must stay at the
    // same address for as long as they can be called.
    renderer_->SetOverlay([this](engine::backend::Draw2D& draw) {
        ads_->Draw(draw, window_->pixelWidth(), window_->pixelHeight());
    });
    input_.emplace(
        *window_,
        engine::backend::SdlInput::Handlers{
            .quit = [this] { closed_ = true; },
            .focus =
                [this](bool hasFocus) {
                    // A repeat of the known state is dropped, so the world hears of focus only
                    // when it changes.
                    if (hasFocus == focused_)
                        return;
                    focused_ = hasFocus;
                    world_->SendApplicationFocus(hasFocus);
                },
            .toggleFullscreen = [this] { window_->SetFullscreen(!window_->fullscreen()); },
            .resized =
                [this] {
                    FollowWindow();
                    redraw_ = true;
                },
            .exposed = [this] { redraw_ = true; },
            .press =
                [this](engine::Vector2 p) {
                    return ads_->Press(p, window_->pixelWidth(), window_->pixelHeight());
                }});
    world_->AddSystem(*input_);
    world_->AddSystem(*renderer_);
    // The window may not have the size that was asked for, so the Screen takes its real pixels
    // before the scene is built.
    FollowWindow();
    return {};
}

void WindowPlatform::FollowWindow() {
    // A drawable reported as 0 pixels wide or high becomes 1, so the Screen gets no empty size.
    engine::Screen::SetResolution(std::max(1, window_->pixelWidth()),
                                  std::max(1, window_->pixelHeight()));
    // An unknown density (0 or less) leaves the Screen's value alone. At 96 dpi and 2 pixels per
    // point the Screen gets 192.
    if (const float dpi = window_->dpi(); dpi > 0)
        engine::Screen::SetDpi(dpi * window_->pixelsPerPoint());
}

void WindowPlatform::Poll() {
    input_->Pump();
}

void WindowPlatform::Present(int steps) {
    // A frame that stepped drew in its last step; one that did not is drawn again only when
    // the desktop lost the picture (a resize, an uncovered window).
    if (steps > 0) {
        ++framesDrawn_;
        mostStepsInAFrame_ = std::max(mostStepsInAFrame_, steps);
    }
    if (steps == 0 && redraw_)
        renderer_->DrawFrame();
    if (steps > 0 || redraw_)
        window_->Swap();
    // Cleared after a stepped frame too, since its swap has already put the picture back.
    redraw_ = false;
}

int WindowPlatform::Leave(bool picturesSaved) {
    // How the frame clock fared: many steps to a frame mean slow drawing.
    engine::Log::Info(engine::Format("Window: {0} steps in {1} drawn frames, at most {2} in one",
                                     world_->frameCount(), framesDrawn_, mostStepsInAFrame_));
    if (!placementPath_.empty()) {
        std::string error;
        // A failed save only warns; the exit code depends on the pictures alone.
        if (!WindowPlacement{window_->geometry(), window_->fullscreen()}.Save(placementPath_,
                                                                              error))
            engine::Log::Warning("Could not keep the window's place: " + error);
    }
    return picturesSaved ? 0 : 1;
}

double WindowPlatform::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void WindowPlatform::WaitForEvents(std::optional<double> until) {
    constexpr int kPausedLook = 100;
    // Rounded up so the wait does not end just short of the step: 12.3 ms left gives 13. A time
    // already past gives 0 or less, and the call returns at once.
    const int wait = until ? static_cast<int>(std::ceil((*until - Now()) * 1000.0)) : kPausedLook;
    // Given no event to fill in, SDL leaves the event in its queue, where the next Poll finds it.
    if (wait > 0)
        SDL_WaitEventTimeout(nullptr, wait);
}
