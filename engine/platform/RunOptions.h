#pragma once

#include <optional>
#include <string>

namespace engine {

// What the command line of the executable asked for.
struct RunOptions {
    static constexpr double kDefaultStep = 1.0 / 60.0;

    // --size WxH: the window's size in points, or a headless run's screen in pixels.
    struct Size {
        int width = 0;
        int height = 0;
    };
    static constexpr int kMinSide = 100;
    static constexpr int kMaxSide = 16384;

    bool headless = false;
    // Headless frames normally run as fast as they can; this keeps one step of game time per
    // step of wall time, so replies from real services arrive when they would on a device.
    bool realtime = false;
    // At most one of the two; without either the game runs until it quits.
    std::optional<long> frames;
    std::optional<double> seconds;
    // The fixed time step, in seconds.
    double dt = kDefaultStep;
    std::optional<Size> size;
    std::optional<std::string> prefsPath;
    std::optional<std::string> inputPath;
    std::optional<std::string> logPath;
    std::optional<std::string> settingsPath;
    std::optional<std::string> eventsPath;
    std::optional<std::string> rotationUrl;
    std::optional<std::string> screenshotPath;
    // The frame --screenshot saves (the first frame is 1); the last one when not given.
    std::optional<long> screenshotFrame;
    // Where the session's input is written as an input script.
    std::optional<std::string> recordPath;
    // A language code ("ru", "en") in place of the system's, as the setting "language".
    std::optional<std::string> language;
    // Seeds the game's random numbers (and the simulated ad network unless its settings do).
    std::optional<int> seed;
    // --autoplay: the levels the bot plays through the screens, and how.
    std::optional<int> autoplay;
    std::optional<std::string> strategyPath;
    // Plays on a new profile in a temporary folder, removed at the end.
    bool fresh = false;
    std::optional<std::string> summaryPath;
    std::optional<std::string> chartPath;
    // The share of ad loads that fill, over the settings' value (set by an autoplay strategy).
    std::optional<double> adFillRate;
    bool help = false;
    bool version = false;

    // The --help text, one line per option.
    static std::string Usage();
    // The --version line.
    static std::string Version();
};

struct RunOptionsResult {
    std::optional<RunOptions> options;
    // Why the command line was refused; set exactly when options is empty.
    std::string error;

    bool ok() const { return options.has_value(); }
};

// Takes "--opt value" and "--opt=value". Unknown, repeated or malformed options are refused
// with a message meant for the user; the caller prints it and exits with status 2.
RunOptionsResult ParseRunOptions(int argc, const char* const* argv);

}  // namespace engine
