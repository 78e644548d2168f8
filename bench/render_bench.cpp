// Frames drawn offscreen (SDL's offscreen driver, EGL on Mesa's software renderer) at the
// 720 x 1280 design size and at a quarter of its pixels: the kitchen while 100 drops of batter
// grow on the pancake, against a frame that only clears and swaps. Both end with glFinish, so
// the GPU's work is counted, and both draw a few frames before timing, so the first frame's
// uploads and compiles stay out. The software renderer draws on this thread alone
// (LP_NUM_THREADS=0 unless set), as a phone's fill rate is one budget: the kitchen frame
// reports its overdraw and draw calls beside its time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>

#include "app/WindowType.h"
#include "app/WindowsManager.h"
#include "content/ApplicationScene.h"
#include "content/SceneAssets.h"
#include "engine/backend/GlRenderer.h"
#include "engine/backend/SdlWindow.h"
#include "engine/core/Objects.h"
#include "engine/core/World.h"
#include "engine/math/RandomGenerator.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"
#include "engine/render/Screen.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/GameController.h"
#include "game/Pancake.h"
#include "game/PancakePart.h"

namespace {

constexpr size_t kLiveDrops = 100;
constexpr int kWarmUpFrames = 10;

int Width(const benchmark::State& state) {
    return static_cast<int>(state.range(0));
}
int Height(const benchmark::State& state) {
    return Width(state) * 16 / 9;
}

std::unique_ptr<engine::backend::SdlWindow> OpenWindow(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("LP_NUM_THREADS", "0", 0);
    engine::backend::WindowOptions options;
    options.title = "render bench";
    options.width = Width(state);
    options.height = Height(state);
    options.hidden = true;
    options.resizable = false;
    options.vsync = false;
    auto opened = engine::backend::SdlWindow::Open(options);
    if (!opened.window)
        state.SkipWithError(opened.error.c_str());
    engine::Screen::SetResolution(Width(state), Height(state));
    return std::move(opened.window);
}

void BM_RenderEmptyFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window)
        return;
    const engine::backend::GlFunctions& gl = window->gl();
    const auto frame = [&] {
        gl.Viewport(0, 0, Width(state), Height(state));
        gl.ClearColor(0, 0, 0, 1);
        gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window->Swap();
        gl.Finish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    for (auto _ : state)
        frame();
}
BENCHMARK(BM_RenderEmptyFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);

// One frame of the game: the drops grow and upload their rows, then the kitchen, the game
// screen and the overlay are drawn.
void BM_RenderKitchenFrame(benchmark::State& state) {
    auto window = OpenWindow(state);
    if (!window)
        return;
    engine::PlayerPrefs::Scope prefs;
    engine::Settings settings;
    engine::World world;
    auto renderer = engine::backend::GlRenderer::Open(world, *window);
    if (!renderer.renderer) {
        state.SkipWithError(renderer.error.c_str());
        return;
    }
    auto loaded = content::SceneAssets::Load(engine::Resources::Root());
    if (!loaded.ok()) {
        state.SkipWithError(loaded.error().c_str());
        return;
    }
    content::SceneAssets assets = std::move(loaded.value());
    world.LoadScene([&](engine::World& w) { content::BuildGameScene(w, settings, assets); });
    world.AddSystem(*renderer.renderer);
    world.StepFrames(2);
    // A fresh profile opens on the agreement, which a player pouring has closed.
    auto* windows = engine::FindObjectOfType<BaseModule::Windows::WindowsManager>();
    windows->CloseWindow(static_cast<int>(BaseModule::Tools::WindowType::License));
    GameController* game = engine::FindObjectOfType<GameController>();
    game->LoadLevel();
    game->StartPourPhase();
    world.StepFrames(30);
    auto parts = game->Pancake()->GetComponentsInChildren<Assets::Scripts::PancakePart>();

    engine::RandomGenerator random(7);
    const engine::backend::GlFunctions& gl = window->gl();
    const auto frame = [&] {
        size_t live = 0;
        for (auto* part : parts)
            live += part->Drops().size();
        for (; live < kLiveDrops; ++live)
            parts[live % parts.size()]->AddDrop({random.Value(), random.Value()},
                                                engine::Color(1, 0.8f, 0.3f));
        world.Step();
        window->Swap();
        gl.Finish();
    };
    for (int i = 0; i < kWarmUpFrames; ++i)
        frame();
    for (auto _ : state)
        frame();
    // Counted on one frame more, outside the timing: the game does not count.
    renderer.renderer->SetCountingFill(true);
    frame();
    const engine::backend::FillCounter& fill = renderer.renderer->fill();
    state.counters["overdraw"] = fill.overdraw();
    state.counters["draws"] = fill.draws();
    world.RemoveSystem(*renderer.renderer);
}
BENCHMARK(BM_RenderKitchenFrame)->Arg(360)->Arg(720)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
