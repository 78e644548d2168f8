// One level played by the autoplay bot through the real screens, headless and without
// rendering, against the game time the level covers: x_realtime is game seconds per second of
// CPU time and x_wall per second of the wall clock, with real time (1x) as the reference; the
// goal is at least 1000x. The profile is kept in memory where the system offers it (/dev/shm):
// its saves still write and flush, but how long a disk takes to flush is the machine's, not
// the game's.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/RunOptions.h"
#include "pancake/GameSession.h"
#include "pancake/autoplay/Bot.h"

namespace {

void BM_AutoplayLevel(benchmark::State& state) {
    std::error_code noShm;
    const std::filesystem::path base =
        std::filesystem::is_directory("/dev/shm", noShm) && access("/dev/shm", W_OK) == 0
            ? std::filesystem::path("/dev/shm")
            : std::filesystem::temp_directory_path();
    std::string folder = (base / "pancake-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    // The device id and the profile stay in the bench's own folder.
    setenv("XDG_DATA_HOME", folder.c_str(), 1);
    // The game's data from the source tree.
    const std::string settings = folder + "/settings.json";
    std::ofstream(settings) << "{\"assetsPath\": \"" << PANCAKE_BENCH_ASSETS << "\"}";
    engine::RunOptions options;
    options.headless = true;
    options.settingsPath = settings;
    options.seed = 1;
    options.prefsPath = folder + "/prefs";
    options.logPath = "/dev/null";
    GameSession::Opened opened = GameSession::Open(options);
    if (!opened.session) {
        state.SkipWithError(opened.error.c_str());
        return;
    }
    GameSession& session = *opened.session;
    engine::World& world = session.world();
    // More levels than any run of the bench plays.
    Bot bot(world, session.adNetwork(), Strategy{}, 1 << 30);
    world.AddSystem(bot);
    session.Start();
    session.web().SetWaitForReplies(true);

    double gameSeconds = 0.0;
    std::chrono::steady_clock::duration wall{};
    for (auto _ : state) {
        const size_t played = bot.Reports().size();
        const double start = world.time();
        const auto wallStart = std::chrono::steady_clock::now();
        while (bot.Reports().size() == played && !bot.Stuck())
            world.Step();
        wall += std::chrono::steady_clock::now() - wallStart;
        gameSeconds += world.time() - start;
    }
    if (bot.Stuck())
        state.SkipWithError(bot.Stuck()->c_str());
    state.counters["game_s_per_level"] = gameSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["x_wall"] = gameSeconds / std::chrono::duration<double>(wall).count();
    world.RemoveSystem(bot);
    opened.session.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_AutoplayLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
