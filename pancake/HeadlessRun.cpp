#include "pancake/HeadlessRun.h"

#include <cmath>
#include <fstream>
#include <iostream>
#include <memory>

#include "content/ApplicationScene.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StreamLogSink.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/attribution/SimulatedAttributionSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "sdk/metrics/SimulatedMetricsSdk.h"

namespace {

constexpr int kBadInput = 2;

// Installs a log sink for the run and takes it away at the end.
class LogTarget {
public:
    explicit LogTarget(std::ostream& out) : sink_(out) { engine::Log::AddSink(sink_); }
    ~LogTarget() { engine::Log::RemoveSink(sink_); }

private:
    engine::StreamLogSink sink_;
};

}  // namespace

int RunHeadless(const engine::RunOptions& options) {
    engine::Settings settings;
    if (options.settingsPath) {
        auto loaded = engine::Settings::Load(*options.settingsPath);
        if (!loaded.settings) {
            std::cerr << "pancake: " << loaded.error << '\n';
            return kBadInput;
        }
        settings = *loaded.settings;
    }

    engine::InputScriptPlayer player;
    if (options.inputPath) {
        engine::InputScript script = engine::InputScript::Load(*options.inputPath);
        if (!script.ok()) {
            std::cerr << "pancake: " << script.error()->ToString() << '\n';
            return kBadInput;
        }
        player = engine::InputScriptPlayer(script.events());
    }

    std::ofstream logFile;
    if (options.logPath) {
        logFile.open(*options.logPath, std::ios::out | std::ios::trunc);
        if (!logFile) {
            std::cerr << "pancake: cannot write the log file " << *options.logPath << '\n';
            return kBadInput;
        }
    }
    LogTarget log(options.logPath ? static_cast<std::ostream&>(logFile) : std::cout);

    std::string prefsPath = options.prefsPath.value_or(
        settings.GetString("prefsPath", engine::Preferences::DefaultPath().string()));
    engine::PlayerPrefs::Scope prefs(std::make_shared<engine::Preferences>(prefsPath));

    std::string eventsPath = options.eventsPath.value_or("");
    if (!eventsPath.empty()) {
        // Each run's events file holds that run only.
        std::ofstream events(eventsPath, std::ios::out | std::ios::trunc);
        if (!events) {
            std::cerr << "pancake: cannot write the events file " << eventsPath << '\n';
            return kBadInput;
        }
    }
    sdk::MetricsSdk::Scope metrics(std::make_shared<sdk::SimulatedMetricsSdk>(eventsPath));
    sdk::AttributionSdk::Scope attribution(
        std::make_shared<sdk::SimulatedAttributionSdk>(eventsPath));

    engine::World world;
    world.SetFrameStep(options.dt);
    world.SetFixedStep(options.dt);
    engine::ScriptedInput input(world, std::move(player));
    world.AddSystem(input);

    content::SceneAssets assets;
    world.LoadScene([&](engine::World& w) { content::BuildApplicationScene(w, settings, assets); });
    // A device tells the game it has focus as it comes up.
    world.SendApplicationFocus(true);

    long frames = -1;  // until the game quits
    if (options.frames)
        frames = *options.frames;
    if (options.seconds)
        frames = std::lround(std::ceil(*options.seconds / options.dt - 1e-9));
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        world.Step();
        if (world.quitRequested)
            break;
    }
    world.RemoveSystem(input);
    return 0;
}
