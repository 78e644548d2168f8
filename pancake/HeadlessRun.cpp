#include "pancake/HeadlessRun.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <unistd.h>

#include "engine/platform/Application.h"
#include "pancake/GameSession.h"
#include "pancake/OffscreenView.h"
#include "pancake/RunSummary.h"
#include "pancake/ScreenshotRequest.h"

int RunHeadless(const engine::RunOptions& options) {
    constexpr int kBadInput = 2;
    ScreenshotRequest screenshot(options);
    std::optional<long> frames = GameSession::FrameLimit(options);
    if (screenshot.frame()) {
        // A run without its own end stops at the frame it was asked to picture.
        if (frames && *frames < *screenshot.frame()) {
            std::cerr << "pancake: --screenshot-frame " << *screenshot.frame()
                      << " is past the run's last frame " << *frames << '\n';
            return kBadInput;
        }
        frames = frames.value_or(*screenshot.frame());
    }
    GameSession::Opened opened = GameSession::Open(options);
    if (!opened.session) {
        std::cerr << "pancake: " << opened.error << '\n';
        return kBadInput;
    }
    GameSession& session = *opened.session;
    // No desktop to open a browser on: the address goes to the log.
    engine::Application::UrlOpenerScope opener(&engine::Application::LogOpener);
    OffscreenView::Opened offscreen = OffscreenView::OpenFor(screenshot, session);
    if (!offscreen.error.empty()) {
        std::cerr << "pancake: " << offscreen.error << '\n';
        return 1;
    }
    const std::unique_ptr<OffscreenView> view = std::move(offscreen.view);
    session.Start();

    engine::World& world = session.world();
    // Game time waits for replies unless the run keeps to the wall clock as a device does, so
    // the same script gets the same replies in the same frames on any machine.
    session.web().SetWaitForReplies(!options.realtime);
    bool screenshotOk = true;
    const auto start = std::chrono::steady_clock::now();
    for (long frame = 0; !frames || frame < *frames; ++frame) {
        world.Step();
        if (view && screenshot.Due(world.frameCount()))
            screenshotOk = screenshot.Take(view->renderer()) && screenshotOk;
        if (world.quitRequested)
            break;
        if (options.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(world.time()));
    }
    if (view)
        screenshotOk = screenshot.TakeLast(view->renderer()) && screenshotOk;
    std::cerr << RunSummary(world, world.quitRequested) << '\n';
    if (isatty(STDERR_FILENO))
        std::cerr << "pancake: on a desktop, run it without --headless to play in a window; "
                     "--help lists the options\n";
    return screenshotOk ? 0 : 1;
}
