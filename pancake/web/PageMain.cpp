#include <emscripten.h>

#include <iostream>
#include <memory>

#include "engine/platform/RunOptions.h"
#include "pancake/GameApp.h"
#include "pancake/WindowPlatform.h"

// The game in a browser page. The browser owns the loop and calls Frame once an animation
// frame; the run's state is all in the app, on the heap, since main has returned by then.

namespace {

// The page's window is its canvas. It follows the wall clock, but a replay of an input script
// is the recorded session step for step: one step an animation frame, whatever the browser's
// frame rate, as a headless run is.
class PagePlatform : public WindowPlatform {
public:
    explicit PagePlatform(const engine::RunOptions& options)
        : WindowPlatform(options), replay_(options.inputPath.has_value()) {}
    bool FollowsWallClock() const override { return !replay_; }

private:
    bool replay_;
};

std::unique_ptr<GameApp>& App() {
    static std::unique_ptr<GameApp> app;
    return app;
}

// Tells the page's script how the run ended: it shows a message for a run that could not
// start, and the tests wait for the end of a scripted one.
void Ended(int code) {
    EM_ASM(
        {
            if (Module.onGameEnd)
                Module.onGameEnd($0);
        },
        code);
}

void Frame() {
    GameApp& app = *App();
    if (app.Frame(emscripten_get_now() / 1000.0))
        return;
    emscripten_cancel_main_loop();
    const int code = app.Close();
    App().reset();
    Ended(code);
}

}  // namespace

int main(int argc, char** argv) {
    engine::RunOptionsResult parsed = engine::ParseRunOptions(argc, argv);
    if (!parsed.ok()) {
        std::cerr << "pancake: " << parsed.error << '\n';
        Ended(2);
        return 2;
    }
    const engine::RunOptions& options = *parsed.options;
    GameApp::Opened opened = GameApp::Open(options, std::make_unique<PagePlatform>(options));
    if (!opened.app) {
        std::cerr << "pancake: " << opened.error << '\n';
        Ended(opened.exitCode);
        return opened.exitCode;
    }
    App() = std::move(opened.app);
    // At the browser's own frame rate; main returns and the page goes on.
    emscripten_set_main_loop(&Frame, 0, false);
    return 0;
}
