/*
 * Takes a windowed run from opening to its exit code. RunWindow fills in a log path, opens the app
 * on a WindowPlatform, then alternates one frame with a wait for the next step or event. Once the
 * frames end, it closes the app and prints the summary.
 */
#include "pancake/WindowRun.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "engine/storage/UserFolders.h"
#include "pancake/GameApp.h"
#include "pancake/RunSummary.h"
#include "pancake/WindowPlatform.h"

namespace {

// A variable set to an empty string counts as not set.
bool Set(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

// $XDG_STATE_HOME/pancake/pancake.log, else ~/.local/state/pancake/pancake.log; empty when
// neither can be made.
std::filesystem::path DefaultLogPath() {
    const std::filesystem::path folder = engine::UserFolder(engine::UserFolderKind::State);
    std::error_code error;
    // The comma creates the folders first and then tests the error code, so folders that already
    // exist pass.
    if (folder.empty() || (std::filesystem::create_directories(folder, error), error))
        return {};
    return folder / "pancake.log";
}

}  // namespace

bool HasDisplay() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

int RunWindow(const engine::RunOptions& given) {
    // The terminal gets a line at the start and one at the end; the log file has the rest.
    engine::RunOptions options = given;
    if (!options.logPath)
        if (const std::filesystem::path log = DefaultLogPath(); !log.empty())
            options.logPath = log.string();
    GameApp::Opened opened = GameApp::Open(options, std::make_unique<WindowPlatform>(options));
    if (!opened.app) {
        std::cerr << "pancake: " << opened.error << '\n';
        return opened.exitCode;
    }
    GameApp& app = *opened.app;
    std::cerr << "pancake: playing in a window; the log is in "
              << options.logPath.value_or("standard output") << '\n';
    const double start = WindowPlatform::Now();
    while (app.Frame(WindowPlatform::Now()))
        WindowPlatform::WaitForEvents(app.NextStepAt());
    // Measured before Close, so the time spent closing is not counted as play.
    const double wall = WindowPlatform::Now() - start;
    const int code = app.Close();
    // When the game has quit and the window is closed as well, the quit is the reason given.
    const RunEnd end = app.world().quitRequested   ? RunEnd::Quit
                       : app.platform().Finished() ? RunEnd::WindowClosed
                                                   : RunEnd::TimeUp;
    std::cerr << RunSummary(app.world(), end, wall) << '\n';
    return code;
}
