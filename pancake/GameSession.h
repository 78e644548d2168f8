#pragma once

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "content/ApplicationScene.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/InputRecorder.h"
#include "engine/input/ScriptedInput.h"
#include "engine/net/WebClient.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/Settings.h"
#include "engine/platform/StreamLogSink.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferencesFrameSave.h"
#include "sdk/adnetwork/AdNetworkSdk.h"
#include "sdk/adnetwork/SimulatedAdNetwork.h"
#include "sdk/attribution/AttributionSdk.h"
#include "sdk/metrics/MetricsSdk.h"
#include "sdk/rotation/DevRotationServer.h"

// Everything one run of the game needs besides its frame loop: the settings, the log, the
// profile, the SDK stand-ins, the world and its scene. The headless and the window runs share
// it, so both start the same game from the same options.
class GameSession {
public:
    // The session, or a message for standard error (the run then exits 2).
    struct Opened {
        std::unique_ptr<GameSession> session;
        std::string error;
    };
    static Opened Open(const engine::RunOptions& options);

    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;
    ~GameSession();

    engine::World& world() { return world_; }
    const engine::Settings& settings() const { return settings_; }
    sdk::SimulatedAdNetwork& adNetwork() { return *adNetwork_; }
    engine::WebClient& web() { return *web_; }
    // True once every line of the --input script has been applied.
    bool InputFinished() const { return input_->Finished(); }

    // Builds the scene and tells the game it has focus, as a device does when it comes up.
    void Start();
    // The number of frames the options ask for; nullopt runs until the game quits.
    static std::optional<long> FrameLimit(const engine::RunOptions& options);

private:
    GameSession() = default;

    // Installs a log sink for the run and takes it away at the end.
    class LogTarget {
    public:
        explicit LogTarget(std::ostream& out) : sink_(out) { engine::Log::AddSink(sink_); }
        ~LogTarget() { engine::Log::RemoveSink(sink_); }

    private:
        engine::StreamLogSink sink_;
    };

    engine::Settings settings_;
    std::ofstream logFile_;
    std::optional<LogTarget> log_;
    std::optional<engine::PlayerPrefs::Scope> prefs_;
    std::optional<sdk::MetricsSdk::Scope> metrics_;
    std::optional<sdk::AttributionSdk::Scope> attribution_;
    std::unique_ptr<sdk::DevRotationServer> devRotation_;
    std::shared_ptr<sdk::SimulatedAdNetwork> adNetwork_;
    std::optional<sdk::AdNetworkSdk::Scope> ads_;
    std::optional<engine::Audio::Scope> audio_;
    engine::World world_;
    std::optional<engine::PreferencesFrameSave> frameSave_;
    std::optional<engine::WebClient> web_;
    std::optional<engine::ScriptedInput> input_;
    std::optional<engine::InputRecorder> recorder_;
    content::SceneAssets assets_;
};
