#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/platform/Application.h"
#include "engine/platform/RunOptions.h"
#include "pancake/OffscreenView.h"
#include "pancake/RunPlatform.h"
#include "pancake/ScreenshotRequest.h"

// A platform without a window (the headless runner, the autoplay): one step a frame, web
// addresses go to the log since there is no desktop to open them on, and pictures are drawn
// offscreen, only when the run asks for them.
class OffscreenPlatform : public RunPlatform {
public:
    explicit OffscreenPlatform(const engine::RunOptions& options) : screenshot_(options) {}

    std::string Join(GameSession& session) override;
    engine::backend::GlRenderer* Renderer() override {
        return view_ ? &view_->renderer() : nullptr;
    }

protected:
    engine::World* world_ = nullptr;

private:
    ScreenshotRequest screenshot_;
    std::optional<engine::Application::UrlOpenerScope> opener_;
    std::unique_ptr<OffscreenView> view_;
};
