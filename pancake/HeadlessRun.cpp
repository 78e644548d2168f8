#include "pancake/HeadlessRun.h"

#include <chrono>
#include <iostream>
#include <thread>

#include <unistd.h>

#include "pancake/GameApp.h"
#include "pancake/OffscreenPlatform.h"
#include "pancake/RunSummary.h"

namespace {

// A run without a window, on its own or paced to the wall clock.
class HeadlessPlatform : public OffscreenPlatform {
public:
    explicit HeadlessPlatform(const engine::RunOptions& options)
        : OffscreenPlatform(options), realtime_(options.realtime) {}

    std::string Join(GameSession& session) override {
        // Game time waits for replies unless the run keeps to the wall clock as a device does,
        // so the same script gets the same replies in the same frames on any machine.
        session.web().SetWaitForReplies(!realtime_);
        return OffscreenPlatform::Join(session);
    }

    int Leave(bool picturesSaved) override {
        std::cerr << RunSummary(*world_, world_->quitRequested ? RunEnd::Quit : RunEnd::TimeUp)
                  << '\n';
        if (isatty(STDERR_FILENO))
            std::cerr << "pancake: on a desktop, run it without --headless to play in a window; "
                         "--help lists the options\n";
        return picturesSaved ? 0 : 1;
    }

private:
    bool realtime_;
};

}  // namespace

int RunHeadless(const engine::RunOptions& given) {
    constexpr int kBadInput = 2;
    engine::RunOptions options = given;
    const ScreenshotRequest screenshot(options);
    if (screenshot.frame()) {
        // A run without its own end stops at the frame it was asked to picture.
        const std::optional<long> frames = GameSession::FrameLimit(options);
        if (frames && *frames < *screenshot.frame()) {
            std::cerr << "pancake: --screenshot-frame " << *screenshot.frame()
                      << " is past the run's last frame " << *frames << '\n';
            return kBadInput;
        }
        if (!frames)
            options.frames = *screenshot.frame();
    }
    GameApp::Opened opened = GameApp::Open(options, std::make_unique<HeadlessPlatform>(options));
    if (!opened.app) {
        std::cerr << "pancake: " << opened.error << '\n';
        return opened.exitCode;
    }
    GameApp& app = *opened.app;
    const auto start = std::chrono::steady_clock::now();
    while (app.Frame(0.0))
        if (options.realtime)
            std::this_thread::sleep_until(start +
                                          std::chrono::duration<double>(app.world().time()));
    return app.Close();
}
