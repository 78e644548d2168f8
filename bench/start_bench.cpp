// A headless start to its first frame: the session opened (settings, assets, profile, SDK
// stand-ins), the scene built and one frame stepped. Against the same start from an assets
// folder with no pictures and no sounds at all (only the data files a start cannot do
// without), the fair peer for what the pictures cost: sprites are read and their headers
// checked at start, and decoded only when first drawn, which a headless run never does.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/RunOptions.h"
#include "pancake/GameSession.h"

namespace {

namespace fs = std::filesystem;

class StartFolder {
public:
    // With every asset, or with the shipped data but no sprite and no sound.
    explicit StartFolder(bool pictures) {
        std::string made = (fs::temp_directory_path() / "pancake-start-XXXXXX").string();
        if (!mkdtemp(made.data()))
            return;
        folder_ = made;
        fs::path assets = PANCAKE_BENCH_ASSETS;
        if (!pictures) {
            assets = folder_ / "assets";
            fs::create_directories(assets);
            for (const char* data : {"config", "pancakes", "Localization", "rotation"})
                fs::copy(fs::path(PANCAKE_BENCH_ASSETS) / data, assets / data,
                         fs::copy_options::recursive);
            fs::create_directories(assets / "sprites");
            std::ofstream(assets / "sprites" / "sprites.json") << "[]";
        }
        std::ofstream(folder_ / "settings.json")
            << "{\"assetsPath\": \"" << assets.string() << "\"}";
        setenv("XDG_DATA_HOME", folder_.c_str(), 1);
    }
    ~StartFolder() {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }

    engine::RunOptions Options() const {
        engine::RunOptions options;
        options.headless = true;
        options.settingsPath = (folder_ / "settings.json").string();
        options.prefsPath = (folder_ / "prefs").string();
        options.logPath = "/dev/null";
        options.seed = 1;
        return options;
    }
    bool ok() const { return !folder_.empty(); }

private:
    fs::path folder_;
};

void StartToFirstFrame(benchmark::State& state, bool pictures) {
    StartFolder folder(pictures);
    if (!folder.ok()) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const engine::RunOptions options = folder.Options();
    for (auto _ : state) {
        GameSession::Opened opened = GameSession::Open(options);
        if (!opened.session) {
            state.SkipWithError(opened.error.c_str());
            return;
        }
        opened.session->Start();
        opened.session->world().Step();
    }
}

void BM_HeadlessStart(benchmark::State& state) {
    StartToFirstFrame(state, true);
}
void BM_HeadlessStartWithNoPicturesOrSounds(benchmark::State& state) {
    StartToFirstFrame(state, false);
}
BENCHMARK(BM_HeadlessStart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HeadlessStartWithNoPicturesOrSounds)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
