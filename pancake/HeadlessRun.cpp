#include "pancake/HeadlessRun.h"

#include <chrono>
#include <iostream>
#include <thread>

#include "pancake/GameSession.h"

int RunHeadless(const engine::RunOptions& options) {
    constexpr int kBadInput = 2;
    if (options.screenshotPath) {
        std::cerr << "pancake: --screenshot needs the window build, which this one is not\n";
        return kBadInput;
    }
    GameSession::Opened opened = GameSession::Open(options);
    if (!opened.session) {
        std::cerr << "pancake: " << opened.error << '\n';
        return kBadInput;
    }
    GameSession& session = *opened.session;
    session.Start();

    engine::World& world = session.world();
    // Game time waits for replies unless the run keeps to the wall clock as a device does, so
    // the same script gets the same replies in the same frames on any machine.
    session.web().SetWaitForReplies(!options.realtime);
    const std::optional<long> frames = GameSession::FrameLimit(options);
    const auto start = std::chrono::steady_clock::now();
    for (long frame = 0; !frames || frame < *frames; ++frame) {
        world.Step();
        if (world.quitRequested)
            break;
        if (options.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(world.time()));
    }
    return 0;
}
