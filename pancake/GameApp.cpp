#include "pancake/GameApp.h"

#include "engine/backend/GlRenderer.h"

namespace {

constexpr int kFailed = 1;
constexpr int kBadInput = 2;
// The most wall time one drawn frame catches up on. Frames slower than this (a quarter of a
// second, four a second) slow the game down; a stall past it is let go.
constexpr double kMaxCatchUpSeconds = 0.25;

}  // namespace

GameApp::GameApp(const engine::RunOptions& options, std::unique_ptr<GameSession> session,
                 std::unique_ptr<RunPlatform> platform)
    : session_(std::move(session)),
      platform_(std::move(platform)),
      screenshot_(options),
      frames_(GameSession::FrameLimit(options)) {
    if (platform_->FollowsWallClock())
        clock_.emplace(options.dt, kMaxCatchUpSeconds);
}

GameApp::~GameApp() = default;

GameApp::Opened GameApp::Open(const engine::RunOptions& options,
                              std::unique_ptr<RunPlatform> platform) {
    GameSession::Opened opened = GameSession::Open(options);
    if (!opened.session)
        return Opened{nullptr, opened.error, kBadInput};
    std::unique_ptr<GameApp> app(
        new GameApp(options, std::move(opened.session), std::move(platform)));
    if (std::string error = app->platform_->Join(*app->session_); !error.empty())
        return Opened{nullptr, std::move(error), kFailed};
    app->session_->Start();
    return Opened{std::move(app), {}, 0};
}

bool GameApp::Over() const {
    const engine::World& w = session_->world();
    return closed_ || w.quitRequested || platform_->Finished() ||
           (frames_ && w.frameCount() >= *frames_);
}

bool GameApp::Frame(double now) {
    if (Over())
        return false;
    platform_->Poll();
    int due = 1;
    if (clock_) {
        clock_->SetPaused(platform_->Paused());
        due = clock_->Advance(now);
    }
    engine::World& w = world();
    engine::backend::GlRenderer* view = platform_->Renderer();
    int ran = 0;
    while (ran < due && !Over()) {
        // Only the frame's last step is drawn; the picture of a step is drawn for itself.
        ++ran;
        if (view)
            view->SetDrawing(ran == due);
        w.Step();
        if (view && screenshot_.Due(w.frameCount()))
            picturesSaved_ = screenshot_.Take(*view) && picturesSaved_;
        platform_->Stepped();
    }
    if (view)
        view->SetDrawing(true);
    platform_->Present(ran);
    return !Over();
}

int GameApp::Close() {
    if (engine::backend::GlRenderer* view = platform_->Renderer(); view && !closed_) {
        const bool saved = platform_->PictureTheEnd() && screenshot_.wanted()
                               ? screenshot_.Take(*view)
                               : screenshot_.TakeLast(*view);
        picturesSaved_ = saved && picturesSaved_;
    }
    closed_ = true;
    return platform_->Leave(picturesSaved_);
}
