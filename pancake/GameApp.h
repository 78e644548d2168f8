#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/core/StepClock.h"
#include "engine/platform/RunOptions.h"
#include "pancake/GameSession.h"
#include "pancake/RunPlatform.h"
#include "pancake/ScreenshotRequest.h"

// One run of the game as its platform drives it: Open once, Frame each time the platform's
// loop comes round (a window's loop, a headless runner's, a browser's animation callback),
// Close once. Everything the run keeps between frames lives in this object, so a platform that
// owns its loop and calls back once a frame drives it as well as a loop of our own: a browser
// page hands a callback that calls Frame to emscripten_set_main_loop_arg, with the app as its
// argument, and cancels the loop and calls Close once Frame answers false.
//
// The frame clock is here: a platform that follows the wall clock gets the fixed steps the
// wall clock owes (StepClock), its input applied at the first of them and only the last drawn;
// any other gets exactly one step per frame.
class GameApp {
public:
    // The app, or a message for standard error and the exit code to stop with.
    struct Opened {
        std::unique_ptr<GameApp> app;
        std::string error;
        int exitCode = 0;
    };
    // Opens the session, lets the platform join it and builds the scene.
    static Opened Open(const engine::RunOptions& options, std::unique_ptr<RunPlatform> platform);

    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;
    ~GameApp();

    // One frame at `now` (seconds on a steady clock; ignored when every frame is one step):
    // the platform's input, the steps due, the picture. False once the run is over; then
    // only Close is left.
    bool Frame(double now);
    // When the next step falls due on the frame clock; nothing when the platform is paused or
    // runs a step a frame, so a platform knows how long it may wait for events.
    std::optional<double> NextStepAt() const {
        return clock_ ? clock_->NextStepAt() : std::nullopt;
    }
    // Ends the run: the last picture and the platform's last words; answers the exit code.
    int Close();

    GameSession& session() { return *session_; }
    engine::World& world() { return session_->world(); }
    RunPlatform& platform() { return *platform_; }

private:
    GameApp(const engine::RunOptions& options, std::unique_ptr<GameSession> session,
            std::unique_ptr<RunPlatform> platform);
    bool Over() const;

    std::unique_ptr<GameSession> session_;
    // Leaves the world before the session goes.
    std::unique_ptr<RunPlatform> platform_;
    std::optional<engine::StepClock> clock_;
    ScreenshotRequest screenshot_;
    std::optional<long> frames_;
    bool picturesSaved_ = true;
    bool closed_ = false;
};
