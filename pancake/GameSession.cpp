#include "pancake/GameSession.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <limits>

#include "ads/VelmoraService.h"
#include "base/tools/ServerRequest.h"
#if PANCAKE_AUDIO
#include "engine/backend/SdlAudioDevice.h"
#endif
#include "engine/input/InputScript.h"
#include "engine/io/OutputFile.h"
#include "engine/math/Random.h"
#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Resources.h"
#include "engine/render/Screen.h"
#include "pancake/StderrToFile.h"
#include "sdk/adnetwork/AdNetworkConfiguration.h"
#include "sdk/attribution/SimulatedAttributionSdk.h"
#include "sdk/metrics/SimulatedMetricsSdk.h"

namespace {

// Every setting the game reads; anything else in a settings file is a slip worth a warning.
constexpr std::string_view kKnownSettings[] = {"frameRate",
                                               "canExit",
                                               "prefsPath",
                                               "assetsPath",
                                               "deviceIdPath",
                                               "language",
                                               "agreementUrl",
                                               "rotationUrl",
                                               "velmoraToken",
                                               "velmoraAppId",
                                               "requestSalt",
                                               "attributionDevKey",
                                               "appIdentifier",
                                               "adNetworkLoadDelay",
                                               "adNetworkFillRate",
                                               "adNetworkSeed",
                                               "adNetworkExpiry",
                                               "adNetworkShowLength",
                                               "adNetworkRewardedShow",
                                               "adNetworkInitAdUnit",
                                               "adNetworkLocationAware",
                                               "adNetworkLogLevel",
                                               "adNetworkMediatedNetworks"};

}  // namespace

GameSession::Opened GameSession::Open(const engine::RunOptions& options) {
    std::unique_ptr<GameSession> session(new GameSession());
    GameSession& s = *session;
    auto fail = [](std::string message) { return Opened{nullptr, std::move(message)}; };

    if (options.settingsPath) {
        auto loaded = engine::Settings::Load(*options.settingsPath);
        if (!loaded.settings)
            return fail(loaded.error);
        s.settings_ = std::move(*loaded.settings);
    }

    // A desktop window is left through its close button, as a desktop player expects; the
    // back key on the last screen quits only on a device, as which headless runs play.
    if (!options.headless && !s.settings_.Has("canExit"))
        s.settings_.SetBool("canExit", false);
    if (options.headless && options.size)
        engine::Screen::SetResolution(options.size->width, options.size->height);

    engine::Resources::Located assets = engine::Resources::Locate(s.settings_);
    if (!assets.root)
        return fail(assets.error);
    engine::Resources::SetRoot(*assets.root);
    // The game's data: a missing or malformed file stops the start rather than play on.
    auto scene = content::SceneAssets::Load(*assets.root);
    if (!scene)
        return fail(scene.error());
    s.assets_ = std::move(scene.value());

    engine::InputScriptPlayer player;
    if (options.inputPath) {
        engine::InputScript script = engine::InputScript::Load(*options.inputPath);
        if (!script.ok())
            return fail(script.error()->ToString());
        player = engine::InputScriptPlayer(script.events());
    }

    // Outputs are looked at before they are opened: a FIFO with no reader would hang the start.
    auto refused = [](const std::string& what, const std::string& path,
                      engine::OutputFile::Terminal terminal =
                          engine::OutputFile::Terminal::Refused) {
        std::string why = engine::OutputFile::Prepare(path, terminal);
        return why.empty() ? why : "cannot write the " + what + " " + path + ": " + why;
    };
    if (options.logPath) {
        if (auto why = refused("log file", *options.logPath, engine::OutputFile::Terminal::Allowed);
            !why.empty())
            return fail(why);
        s.logFile_.open(*options.logPath, std::ios::out | std::ios::trunc);
        if (!s.logFile_)
            return fail("cannot write the log file " + *options.logPath);
    }
    s.log_.emplace(options.logPath ? static_cast<std::ostream&>(s.logFile_) : std::cout);
    s.settings_.WarnAboutUnknownKeys(kKnownSettings);

    std::string prefsPath = options.prefsPath.value_or(
        s.settings_.GetString("prefsPath", engine::Preferences::DefaultPath().string()));
    // Locked for the whole run: a second game on the same profile stops here.
    engine::Preferences::Opened prefs = engine::Preferences::Open(prefsPath);
    if (!prefs.preferences)
        return fail(prefs.error);
    s.prefs_.emplace(std::move(prefs.preferences));

    std::string eventsPath = options.eventsPath.value_or("");
    if (!eventsPath.empty()) {
        // Each run's events file holds that run only.
        if (auto why = refused("events file", eventsPath); !why.empty())
            return fail(why);
    }
    // Without a configured rotation service the game runs the development set-up: a local
    // service answers from the table in the assets, so rewarded videos still go the whole way,
    // and the keys that only real services check may be missing.
    std::string rotationUrl = options.rotationUrl.value_or(s.settings_.GetString("rotationUrl"));
    const bool development = rotationUrl.empty();
    const bool keysMissing = s.settings_.GetString("requestSalt").empty() &&
                             s.settings_.GetString("attributionDevKey").empty();
    if (development && keysMissing)
        engine::Log::Info(
            "Development set-up: local rotation service, no request salt, no attribution key");
    s.metrics_.emplace(std::make_shared<sdk::SimulatedMetricsSdk>(eventsPath));
    s.attribution_.emplace(
        std::make_shared<sdk::SimulatedAttributionSdk>(eventsPath, !(development && keysMissing)));

    engine::DeviceInfo::Configure(s.settings_);
    if (options.language)
        engine::DeviceInfo::SetLanguage(*options.language);
    BaseModule::Tools::ServerRequest::Configure(s.settings_, !(development && keysMissing));
    if (development) {
        s.devRotation_ = std::make_unique<sdk::DevRotationServer>(
            engine::Resources::Path("rotation/rotation.json"));
        rotationUrl = s.devRotation_->BaseUrl();
    }
    AdsModule::VelmoraService::SetBaseUrl(rotationUrl);
    // The run's seed and an autoplay strategy's fill rate stand over the settings' defaults. A
    // headless run is a function of its inputs, so it has a seed even when none is given; a
    // window run draws its buyers as a device would.
    const std::optional<int> seed = options.headless ? options.seed.value_or(1) : options.seed;
    if (seed)
        engine::Random::InitState(*seed);
    auto adOptions = sdk::SimulatedAdNetwork::Options::FromSettings(s.settings_);
    if (options.seed && !s.settings_.Has("adNetworkSeed"))
        adOptions.seed = *options.seed;
    if (options.adFillRate)
        adOptions.fillRate = *options.adFillRate;
    s.adNetwork_ = std::make_shared<sdk::SimulatedAdNetwork>(std::move(adOptions));
    s.ads_.emplace(s.adNetwork_, sdk::AdNetworkConfiguration::FromSettings(s.settings_));

#if PANCAKE_AUDIO
    // A headless run is silent and opens no device: closing one waits for its thread to finish
    // a buffer, which would be most of a short run's exit.
    if (!options.headless) {
        std::string audioError;
        {
            // The sound system says on standard error what it tried; that belongs in the log.
            std::optional<StderrToFile> quiet;
            if (options.logPath)
                quiet.emplace(*options.logPath);
            if (auto audio =
                    engine::SdlAudioDevice::Open(engine::Resources::Path("sounds"), audioError))
                s.audio_.emplace(std::move(audio));
        }
        // The log's own lines go on after what was written there meanwhile.
        if (s.logFile_.is_open())
            s.logFile_.seekp(0, std::ios::end);
        if (!s.audio_)
            engine::Log::Warning("No sound: " + audioError);
    }
#endif

    s.world_.SetFrameStep(options.dt);
    s.world_.SetFixedStep(options.dt);
    s.frameSave_.emplace(s.world_);
    s.web_.emplace(s.world_);
    s.input_.emplace(s.world_, std::move(player));
    s.world_.AddSystem(*s.input_);
    s.world_.AddSystem(*s.adNetwork_);
    if (options.recordPath) {
        if (auto why = refused("recording", *options.recordPath); !why.empty())
            return fail(why);
        s.recorder_.emplace(s.world_, *options.recordPath);
        if (!s.recorder_->ok())
            return fail("cannot write the recording " + *options.recordPath);
    }
    return Opened{std::move(session), {}};
}

GameSession::~GameSession() {
    // Both systems join the world last in Open, so a session that opened has both.
    if (input_) {
        world_.RemoveSystem(*input_);
        world_.RemoveSystem(*adNetwork_);
    }
}

void GameSession::Start() {
    world_.LoadScene(
        [&](engine::World& w) { content::BuildApplicationScene(w, settings_, assets_); });
    world_.SendApplicationFocus(true);
}

std::optional<long> GameSession::FrameLimit(const engine::RunOptions& options) {
    if (options.seconds) {
        // Clamped: past the range of long, lround gives nonsense (a negative count runs forever).
        const double wanted = std::ceil(*options.seconds / options.dt - 1e-9);
        const auto most = static_cast<double>(std::numeric_limits<long>::max());
        return wanted >= most ? std::numeric_limits<long>::max() : static_cast<long>(wanted);
    }
    if (options.frames)
        return *options.frames;
    return std::nullopt;
}
