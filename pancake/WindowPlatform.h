#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlInput.h"
#include "engine/backend/SdlWindow.h"
#include "engine/platform/RunOptions.h"
#include "pancake/AdScreen.h"
#include "pancake/RunPlatform.h"

// A run in a desktop window (SDL2 with OpenGL ES 3.0): game time follows the wall clock, the
// window's events are taken once a frame and its input applies at the frame's first step,
// game time stands still without focus, and the window's place is kept for the next run.
class WindowPlatform : public RunPlatform {
public:
    explicit WindowPlatform(const engine::RunOptions& options);
    ~WindowPlatform() override;

    std::string Join(GameSession& session) override;
    bool FollowsWallClock() const override { return true; }
    void Poll() override;
    bool Paused() const override { return !focused_; }
    bool Finished() const override { return closed_; }
    void Present(int steps) override;
    engine::backend::GlRenderer* Renderer() override { return renderer_.get(); }
    int Leave(bool picturesSaved) override;

    // Waits for the window's events, until `until` at the latest (on the clock of Now); a
    // paused window, with no step to wait for, looks again after a tenth of a second.
    static void WaitForEvents(std::optional<double> until);
    // Seconds on the steady clock, as GameApp's frames are given.
    static double Now();

private:
    // The Screen follows the window's drawable, which high-DPI displays make larger than its
    // points.
    void FollowWindow();

    std::optional<engine::RunOptions::Size> size_;
    std::filesystem::path placementPath_;
    engine::World* world_ = nullptr;
    std::unique_ptr<engine::backend::SdlWindow> window_;
    std::unique_ptr<engine::backend::GlRenderer> renderer_;
    std::optional<AdScreen> ads_;
    std::optional<engine::backend::SdlInput> input_;
    bool closed_ = false;
    bool focused_ = true;
    bool redraw_ = false;
    long framesDrawn_ = 0;
    int mostStepsInAFrame_ = 0;
};
