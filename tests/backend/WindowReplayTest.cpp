#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "pancake/GameApp.h"
#include "pancake/HeadlessRun.h"
#include "pancake/WindowPlatform.h"
#include "support/EnvironmentVariable.h"
#include "tests/pancake/RunFixture.h"

namespace {

// A window run on SDL's offscreen driver, its frames given times on a fake wall clock.
class WindowReplayTest : public pancake_test::RunTest {
protected:
    testing_support::EnvironmentVariable video{"SDL_VIDEODRIVER", "offscreen"};
};

// The phone's shape at a third of its size: drawing costs little, even emulated.
constexpr int kWidth = 360;
constexpr int kHeight = 640;

// A mouse button going down or up at a screen point of the window (SDL counts y from the top).
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = kHeight - y;
    return e;
}

TEST_F(WindowReplayTest, AWindowsRecordingReplaysHeadlessToTheSameSession) {
    engine::RunOptions window = Options("window", false);
    window.size = engine::RunOptions::Size{kWidth, kHeight};
    window.recordPath = (dir / "window.rec").string();
    window.eventsPath = (dir / "window.events").string();
    GameApp::Opened opened = GameApp::Open(window, std::make_unique<WindowPlatform>(window));
    ASSERT_TRUE(opened.app) << opened.error;
    GameApp& app = *opened.app;

    // The agreement accepted and played, as a player's taps between frames of uneven cost:
    // some frames run no step, some several, and every tap lands in the step after it.
    const struct {
        double at;
        Uint32 type;
        int x, y;
    } taps[] = {
        {0.5, SDL_MOUSEBUTTONDOWN, 180, 221},
        {0.56, SDL_MOUSEBUTTONUP, 180, 221},
        {1.0, SDL_MOUSEBUTTONDOWN, 180, 135},
        {1.07, SDL_MOUSEBUTTONUP, 180, 135},
    };
    const double frameCosts[] = {0.005, 0.016, 0.05, 0.1, 0.033, 0.012};
    const double start = 100.0;
    double wall = 0;
    size_t next = 0;
    int mostSteps = 0;
    for (int frame = 0; app.world().time() < 3.0; ++frame) {
        wall += frameCosts[frame % std::size(frameCosts)];
        for (; next < std::size(taps) && taps[next].at <= wall; ++next) {
            SDL_Event e = Mouse(taps[next].type, taps[next].x, taps[next].y);
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        }
        const int64_t before = app.world().frameCount();
        ASSERT_TRUE(app.Frame(start + wall));
        mostSteps = std::max(mostSteps, static_cast<int>(app.world().frameCount() - before));
    }
    EXPECT_EQ(mostSteps, 6);
    // The game kept to the wall clock within a step.
    EXPECT_NEAR(app.world().time(), wall, 1.0 / 60 + 1e-9);
    const long frames = static_cast<long>(app.world().frameCount());
    EXPECT_EQ(app.Close(), 0);
    opened.app.reset();

    engine::RunOptions replay = Options("replay");
    replay.inputPath = window.recordPath;
    replay.recordPath = (dir / "replay.rec").string();
    replay.eventsPath = (dir / "replay.events").string();
    replay.frames = frames;
    replay.size = window.size;
    ASSERT_EQ(RunHeadless(replay), 0);

    const std::string recorded = Read(*window.recordPath);
    EXPECT_NE(recorded.find("press left 180 135"), std::string::npos) << recorded;
    EXPECT_EQ(Read(*replay.recordPath), recorded);
    const std::string events = Read(*window.eventsPath);
    EXPECT_NE(events.find("progress_load_level_1"), std::string::npos) << events;
    EXPECT_EQ(Read(*replay.eventsPath), events);
}

}  // namespace
