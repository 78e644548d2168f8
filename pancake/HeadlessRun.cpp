#include "pancake/HeadlessRun.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <thread>

#include "ads/VelmoraService.h"
#include "base/tools/ServerRequest.h"
#include "content/ApplicationScene.h"
#include "engine/core/World.h"
#include "engine/input/InputScript.h"
#include "engine/net/WebClient.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/ScriptedInput.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StreamLogSink.h"
#include "engine/storage/PlayerPrefs.h"
#include "sdk/adnetwork/AdNetworkConfiguration.h"
#include "sdk/adnetwork/AdNetworkSdk.h"
#include "sdk/adnetwork/SimulatedAdNetwork.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/attribution/SimulatedAttributionSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "sdk/metrics/SimulatedMetricsSdk.h"
#include "sdk/rotation/DevRotationServer.h"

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
    if (options.screenshotPath) {
        std::cerr << "pancake: --screenshot needs the window build, which this one is not\n";
        return kBadInput;
    }
    engine::Settings settings;
    if (options.settingsPath) {
        auto loaded = engine::Settings::Load(*options.settingsPath);
        if (!loaded.settings) {
            std::cerr << "pancake: " << loaded.error << '\n';
            return kBadInput;
        }
        settings = std::move(*loaded.settings);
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
    if (std::error_code error; std::filesystem::exists(prefsPath, error) &&
                               !std::filesystem::is_regular_file(prefsPath, error)) {
        std::cerr << "pancake: the preferences path " << prefsPath << " is not a file\n";
        return kBadInput;
    }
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

    engine::DeviceInfo::Configure(settings);
    BaseModule::Tools::ServerRequest::Configure(settings);
    // Without a configured rotation service the game asks a local one that serves the table in
    // the assets, so rewarded videos still go the whole way.
    std::unique_ptr<sdk::DevRotationServer> devRotation;
    std::string rotationUrl = options.rotationUrl.value_or(settings.GetString("rotationUrl"));
    if (rotationUrl.empty()) {
        std::filesystem::path assets = settings.GetString("assetsPath", PANCAKE_ASSETS_DIR);
        devRotation =
            std::make_unique<sdk::DevRotationServer>(assets / "rotation" / "rotation.json");
        rotationUrl = devRotation->BaseUrl();
    }
    AdsModule::VelmoraService::SetBaseUrl(rotationUrl);
    auto adNetwork = std::make_shared<sdk::SimulatedAdNetwork>(
        sdk::SimulatedAdNetwork::Options::FromSettings(settings));
    sdk::AdNetworkSdk::Scope ads(adNetwork, sdk::AdNetworkConfiguration::FromSettings(settings));

    engine::World world;
    world.SetFrameStep(options.dt);
    world.SetFixedStep(options.dt);
    engine::WebClient web(world);
    engine::ScriptedInput input(world, std::move(player));
    world.AddSystem(input);
    world.AddSystem(*adNetwork);

    content::SceneAssets assets;
    world.LoadScene([&](engine::World& w) { content::BuildApplicationScene(w, settings, assets); });
    // A device tells the game it has focus as it comes up.
    world.SendApplicationFocus(true);

    long frames = -1;  // until the game quits
    if (options.frames)
        frames = *options.frames;
    if (options.seconds) {
        // Clamped: past the range of long, lround gives nonsense (a negative count runs forever).
        const double wanted = std::ceil(*options.seconds / options.dt - 1e-9);
        const auto most = static_cast<double>(std::numeric_limits<long>::max());
        frames = wanted >= most ? std::numeric_limits<long>::max() : static_cast<long>(wanted);
    }
    const auto start = std::chrono::steady_clock::now();
    for (long frame = 0; frames < 0 || frame < frames; ++frame) {
        world.Step();
        if (world.quitRequested)
            break;
        if (options.realtime)
            std::this_thread::sleep_until(start + std::chrono::duration<double>(world.time()));
    }
    world.RemoveSystem(input);
    world.RemoveSystem(*adNetwork);
    return 0;
}
