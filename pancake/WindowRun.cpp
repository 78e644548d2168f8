/*
 * Plays the session in a desktop window: opens it at the saved place, connects window events to
 * the game through callbacks, then steps the world at the pace of the wall clock until the window
 * closes, the game quits or the frame limit is reached. The callbacks and the loop share three
 * local flags: open ends the loop, focused chooses between stepping and waiting, and redraw asks
 * for a repaint while no steps are run.
 */
#include "pancake/WindowRun.h"

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <thread>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/SdlWindow.h"
#include "engine/backend/WindowPlacement.h"
#include "engine/core/Log.h"
#include "engine/render/Screen.h"
#include "pancake/AdScreen.h"
#include "pancake/GameSession.h"
#include "pancake/ScreenshotRequest.h"

namespace {

using engine::backend::SdlWindow;
using engine::backend::WindowPlacement;
using Clock = std::chrono::steady_clock;

constexpr int kBadInput = 2;
constexpr int kFailed = 1;

// Screen follows the window's drawable, which high-DPI displays make larger than its points.
void FollowWindow(const SdlWindow& window) {
    // A drawable reported as 0 wide or high counts as 1, so Screen is not given an empty
    // resolution.
    engine::Screen::SetResolution(std::max(1, window.pixelWidth()),
                                  std::max(1, window.pixelHeight()));
    // A dpi of zero or less leaves Screen's value alone. Otherwise it is scaled to the drawable's
    // pixels: 96 dpi at 2 pixels a point gives 192.
    if (const float dpi = window.dpi(); dpi > 0)
        engine::Screen::SetDpi(dpi * window.pixelsPerPoint());
}

// A variable that is set to an empty string counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

}  // namespace

bool HasDisplay() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

int RunWindow(const engine::RunOptions& options) {
    GameSession::Opened opened = GameSession::Open(options);
    if (!opened.session) {
        std::cerr << "pancake: " << opened.error << '\n';
        return kBadInput;
    }
    GameSession& session = *opened.session;
    engine::World& world = session.world();

    const std::filesystem::path placementPath = WindowPlacement::DefaultPath();
    engine::backend::WindowOptions windowOptions;
    windowOptions.title = "Pancake kitchen";
    if (auto saved = placementPath.empty() ? std::nullopt : WindowPlacement::Load(placementPath)) {
        windowOptions.x = saved->geometry.x;
        windowOptions.y = saved->geometry.y;
        windowOptions.width = saved->geometry.width;
        windowOptions.height = saved->geometry.height;
        windowOptions.fullscreen = saved->fullscreen;
    }
    SdlWindow::Opened window = SdlWindow::Open(windowOptions);
    if (!window.window) {
        std::cerr << "pancake: " << window.error << '\n';
        return kFailed;
    }
    auto renderer = engine::backend::GlRenderer::Open(world, *window.window);
    if (!renderer.renderer) {
        std::cerr << "pancake: " << renderer.error << '\n';
        return kFailed;
    }
    SdlWindow& win = *window.window;
    engine::backend::GlRenderer& gl = *renderer.renderer;

    AdScreen ads(world, session.adNetwork());
    gl.SetOverlay([&](engine::backend::Draw2D& draw) {
        ads.Draw(draw, win.pixelWidth(), win.pixelHeight());
    });
    bool open = true;
    bool focused = true;
    bool redraw = false;
    engine::backend::SdlInput input(
        win,
        {.quit = [&] { open = false; },
         .focus =
             [&](bool hasFocus) {
                 // focused starts out true to match the focus that Start gives the game, and
                 // events that repeat the current state are dropped, so the game hears only of
                 // changes.
                 if (hasFocus == focused)
                     return;
                 focused = hasFocus;
                 world.SendApplicationFocus(hasFocus);
             },
         .toggleFullscreen = [&] { win.SetFullscreen(!win.fullscreen()); },
         .resized =
             [&] {
                 FollowWindow(win);
                 redraw = true;
             },
         .exposed = [&] { redraw = true; },
         .press =
             [&](engine::Vector2 p) { return ads.Press(p, win.pixelWidth(), win.pixelHeight()); }});
    world.AddSystem(input);
    world.AddSystem(gl);
    // Screen gets the window's real size before Start builds the scene.
    FollowWindow(win);
    session.Start();

    ScreenshotRequest screenshot(options);
    bool screenshotOk = true;
    const std::optional<long> frames = GameSession::FrameLimit(options);
    const auto step =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(options.dt));
    auto due = Clock::now();
    // frame counts world steps only; turns spent without focus leave it alone, so the limit
    // measures play and not waiting.
    for (long frame = 0; open && !world.quitRequested && (!frames || frame < *frames);) {
        if (!focused) {
            // Game time stands still without focus; the window still answers and repaints.
            SDL_WaitEventTimeout(nullptr, 100);
            input.Pump();
            if (redraw) {
                gl.DrawFrame();
                win.Swap();
                redraw = false;
            }
            // Moving due along keeps the wait from counting as lag once focus returns.
            due = Clock::now();
            continue;
        }
        world.Step();
        ++frame;
        if (screenshot.Due(world.frameCount()))
            screenshotOk = screenshot.Take(gl) && screenshotOk;
        win.Swap();
        redraw = false;
        // One step of game time per step of wall time; a long stall is not caught up.
        due += step;
        const auto now = Clock::now();
        // With due at 1000 ms and now at 1300 ms the lag is over 250, so due becomes now and the
        // lost time is dropped. At 1100 ms due stays, the sleep returns at once and the next steps
        // make up the 100 ms.
        if (now - due > std::chrono::milliseconds(250))
            due = now;
        std::this_thread::sleep_until(due);
    }
    screenshotOk = screenshot.TakeLast(gl) && screenshotOk;

    if (!placementPath.empty()) {
        std::string error;
        if (!WindowPlacement{win.geometry(), win.fullscreen()}.Save(placementPath, error))
            engine::Log::Warning("Could not keep the window's place: " + error);
    }
    // Both systems are locals that are destroyed before the session and its world, so they leave
    // the world first.
    world.RemoveSystem(gl);
    world.RemoveSystem(input);
    return screenshotOk ? 0 : kFailed;
}
