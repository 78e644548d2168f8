/*
 * Turns the command line into a RunOptions, or into one message saying why it was refused. The
 * kOptions table drives it: an entry holds a name, a value name, a help text and a function that
 * checks the value and stores it. ParseRunOptions splits an argument into name and value, looks up
 * the name, runs the entry's function, and checks combinations once all arguments are read. Usage
 * prints the same table, so a new entry is both parsed and listed. The first problem found ends
 * the parse.
 */
#include "engine/platform/RunOptions.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>
#include <utility>

#include "engine/core/CharConv.h"
#include "engine/core/Format.h"

#include "Revision.h"

#ifndef PANCAKE_VERSION
// Lets the code compile when the build defines no version; Version then starts with "pancake
// unknown".
#define PANCAKE_VERSION "unknown"
#endif

namespace engine {

namespace {

// Returns an empty string when the value was taken, else what is wrong with it.
using Apply = std::string (*)(RunOptions& options, std::string_view value);

// An empty valueName is what makes an entry a flag: ParseRunOptions then refuses "=value" and
// passes apply an empty view. For the other entries apply never sees an empty value, because that
// is refused beforehand.
struct OptionInfo {
    std::string_view name;
    std::string_view valueName;  // empty for flags
    std::string_view help;
    Apply apply;
};

// The whole text has to be one number, so "1.5s" fails because parsing stops before the end. The
// isfinite test turns away infinity, which would pass as positive. The value may be written even
// when the answer is false, so callers parse into a local and copy it on success.
bool ParsePositiveNumber(std::string_view text, double& value) {
    const char* end = text.data() + text.size();
    const auto result = FromChars(text.data(), end, value);
    return result.ec == std::errc() && result.ptr == end && std::isfinite(value) && value > 0.0;
}

// One side of a --size, in whole points or pixels.
std::optional<int> ParseSide(std::string_view text) {
    int side = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), side);
    // from_chars stops without an error at the first character it cannot use, so "720px" would
    // read as 720. The digit test refuses that, and a minus sign too; a number too large for an
    // int is caught by the error code.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
        result.ec != std::errc() || side < RunOptions::kMinSide || side > RunOptions::kMaxSide)
        return std::nullopt;
    return side;
}

// Cannot fail: an empty value is refused before apply runs, and nothing here looks at whether the
// file exists. --language uses it too, though its value is a code and not a path.
std::string TakePath(std::optional<std::string>& target, std::string_view value) {
    target = std::string(value);
    return {};
}

// The order here is the order of the lines in Usage. Names must be unique, since FindOption
// returns the first match. The lambdas capture nothing, which lets them convert to the plain
// function pointer Apply.
const std::array
    kOptions =
        {
            OptionInfo{"--headless", "", "run without a window on a fixed time step",
                       [](RunOptions& o, std::string_view) {
                           o.headless = true;
                           return std::string();
                       }},
            OptionInfo{"--realtime", "",
                       "pace a headless run to the wall clock (for network replies)",
                       [](RunOptions& o, std::string_view) {
                           o.realtime = true;
                           return std::string();
                       }},
            OptionInfo{"--frames", "N", "stop after N frames",
                       [](RunOptions& o, std::string_view value) {
                           long frames = 0;
                           // Digits are checked first, so a long run of digits gets the "too many"
                           // message while "-5" and "10x" get the general one. Zero passes both
                           // tests and is refused by the last.
                           if (value.find_first_not_of("0123456789") != std::string_view::npos) {
                               return Format("expected a positive whole number, got '{0}'", value);
                           }
                           const auto result =
                               std::from_chars(value.data(), value.data() + value.size(), frames);
                           if (result.ec == std::errc::result_out_of_range) {
                               return Format("'{0}' is too many frames", value);
                           }
                           if (frames <= 0) {
                               return Format("expected a positive whole number, got '{0}'", value);
                           }
                           o.frames = frames;
                           return std::string();
                       }},
            OptionInfo{"--seconds", "S", "stop after S seconds of game time",
                       [](RunOptions& o, std::string_view value) {
                           double seconds = 0.0;
                           if (!ParsePositiveNumber(value, seconds)) {
                               return Format("expected a positive number of seconds, got '{0}'",
                                             value);
                           }
                           o.seconds = seconds;
                           return std::string();
                       }},
            OptionInfo{"--dt", "SECONDS", "the fixed time step (default 1/60, at most 1)",
                       [](RunOptions& o, std::string_view value) {
                           double dt = 0.0;
                           // Exactly 1 is still accepted; 1.5 is refused.
                           if (!ParsePositiveNumber(value, dt) || dt > 1.0) {
                               return Format(
                                   "expected a positive number of seconds up to 1, got '{0}'",
                                   value);
                           }
                           o.dt = dt;
                           return std::string();
                       }},
            OptionInfo{
                "--size", "WxH",
                "the window's size in points, or a headless run's screen in pixels (1080x1920)",
                [](RunOptions& o, std::string_view value) {
                    // Splits at the first x: "720x1280" gives "720" and "1280". In "1x2x3" the
                    // height would be "2x3", which ParseSide refuses.
                    const size_t x = value.find_first_of("xX");
                    const std::optional<int> width = ParseSide(value.substr(0, x));
                    // Without the npos test, x + 1 would wrap round to 0 and "720" would be taken
                    // as 720x720.
                    const std::optional<int> height =
                        x == std::string_view::npos ? std::nullopt : ParseSide(value.substr(x + 1));
                    if (!width || !height) {
                        return Format(
                            "expected a width and a height from {0} to {1}, such as "
                            "720x1280, got '{2}'",
                            RunOptions::kMinSide, RunOptions::kMaxSide, value);
                    }
                    o.size = RunOptions::Size{*width, *height};
                    return std::string();
                }},
            OptionInfo{"--record", "FILE", "write every input event to FILE as an input script",
                       [](RunOptions& o, std::string_view v) { return TakePath(o.recordPath, v); }},
            OptionInfo{"--input", "FILE", "replay the input script in FILE",
                       [](RunOptions& o, std::string_view v) { return TakePath(o.inputPath, v); }},
            OptionInfo{"--prefs", "FILE", "keep the preferences in FILE",
                       [](RunOptions& o, std::string_view v) { return TakePath(o.prefsPath, v); }},
            OptionInfo{"--log", "FILE", "write the log to FILE (default: standard output)",
                       [](RunOptions& o, std::string_view v) { return TakePath(o.logPath, v); }},
            OptionInfo{
                "--settings", "FILE", "read service addresses and keys from FILE",
                [](RunOptions& o, std::string_view v) { return TakePath(o.settingsPath, v); }},
            OptionInfo{"--events", "FILE", "write the analytics events sent to FILE",
                       [](RunOptions& o, std::string_view v) { return TakePath(o.eventsPath, v); }},
            OptionInfo{"--rotation-url", "URL", "address of the ad rotation service",
                       [](RunOptions& o, std::string_view value) {
                           if (!value.starts_with("http://") && !value.starts_with("https://")) {
                               return Format("expected an http:// or https:// address, got '{0}'",
                                             value);
                           }
                           o.rotationUrl = std::string(value);
                           return std::string();
                       }},
            OptionInfo{
                "--screenshot", "FILE", "save a frame (the last unless told) as a PNG in FILE",
                [](RunOptions& o, std::string_view v) { return TakePath(o.screenshotPath, v); }},
            OptionInfo{"--screenshot-frame", "N", "the frame --screenshot saves (the first is 1)",
                       [](RunOptions& o, std::string_view value) {
                           long frame = 0;
                           const auto result =
                               std::from_chars(value.data(), value.data() + value.size(), frame);
                           // One message covers every failure: other characters, a number too
                           // large for a long, and 0, since frames count from 1.
                           if (value.find_first_not_of("0123456789") != std::string_view::npos ||
                               result.ec != std::errc() || frame <= 0) {
                               return Format("expected a positive whole number, got '{0}'", value);
                           }
                           o.screenshotFrame = frame;
                           return std::string();
                       }},
            OptionInfo{"--language", "CODE", "show the texts in language CODE (ru, en...)",
                       [](RunOptions& o, std::string_view v) { return TakePath(o.language, v); }},
            OptionInfo{"--seed", "S", "seed the game's random numbers with the whole number S",
                       [](RunOptions& o, std::string_view value) {
                           int seed = 0;
                           const auto result =
                               std::from_chars(value.data(), value.data() + value.size(), seed);
                           // Negative seeds are allowed, so the digit test used by the other whole
                           // numbers is replaced by a check that parsing reached the end. "-5"
                           // passes; "12a" and "+5" do not.
                           if (result.ec != std::errc() ||
                               result.ptr != value.data() + value.size()) {
                               return Format("expected a whole number, got '{0}'", value);
                           }
                           o.seed = seed;
                           return std::string();
                       }},
            OptionInfo{
                "--autoplay", "N", "let the bot play N levels through the screens (headless)",
                [](RunOptions& o, std::string_view value) {
                    int levels = 0;
                    const auto result =
                        std::from_chars(value.data(), value.data() + value.size(), levels);
                    // The digit test is needed beside the range test, as "10x" would otherwise be
                    // read as 10.
                    if (value.find_first_not_of("0123456789") != std::string_view::npos ||
                        result.ec != std::errc() || levels <= 0 || levels > 100000) {
                        return Format("expected a number of levels from 1 to 100000, got '{0}'",
                                      value);
                    }
                    o.autoplay = levels;
                    return std::string();
                }},
            OptionInfo{
                "--strategy", "FILE", "how the bot plays, from the JSON in FILE",
                [](RunOptions& o, std::string_view v) { return TakePath(o.strategyPath, v); }},
            OptionInfo{"--fresh", "", "let the bot play a new profile in a temporary folder",
                       [](RunOptions& o, std::string_view) {
                           o.fresh = true;
                           return std::string();
                       }},
            OptionInfo{
                "--summary", "FILE", "write the bot's level reports to FILE as JSON",
                [](RunOptions& o, std::string_view v) { return TakePath(o.summaryPath, v); }},
            OptionInfo{
                "--chart", "FILE", "draw the bot's coins and unlocks per level as a PNG in FILE",
                [](RunOptions& o, std::string_view v) { return TakePath(o.chartPath, v); }},
            OptionInfo{"--help", "", "show this text and exit",
                       [](RunOptions& o, std::string_view) {
                           o.help = true;
                           return std::string();
                       }},
            OptionInfo{"--version", "", "show the version and exit",
                       [](RunOptions& o, std::string_view) {
                           o.version = true;
                           return std::string();
                       }},
};

// Matches the full name only, with no abbreviations. The pointer goes into the static table, so it
// stays valid for the whole run.
const OptionInfo* FindOption(std::string_view name) {
    for (const OptionInfo& option : kOptions) {
        if (option.name == name) {
            return &option;
        }
    }
    return nullptr;
}

// A refused result has no options and a message; a successful one has options and an empty
// message.
RunOptionsResult Refuse(std::string message) {
    return {std::nullopt, std::move(message)};
}

}  // namespace

std::string RunOptions::Usage() {
    std::string text = "Usage: pancake [options]\n";
    for (const OptionInfo& option : kOptions) {
        std::string left = std::string(option.name);
        if (!option.valueName.empty()) {
            left += ' ';
            left += option.valueName;
        }
        // Pads the left column to 24 characters, so the help texts line up: "--frames N" is 10
        // long and gets 14 spaces. An entry longer than 22 would still keep two spaces before its
        // help, at the cost of the alignment.
        left.resize(std::max<size_t>(left.size() + 2, 24), ' ');
        text += "  " + left + std::string(option.help) + '\n';
    }
    text += "Values go after a space or an '=': --frames 600, --frames=600.\n";
    return text;
}

std::string RunOptions::Version() {
    std::string version = std::string("pancake ") + PANCAKE_VERSION;
    // An empty revision leaves out the parentheses altogether.
    if (std::string_view revision = PANCAKE_REVISION; !revision.empty())
        version += std::string(" (") + PANCAKE_REVISION + ")";
    return version;
}

RunOptionsResult ParseRunOptions(int argc, const char* const* argv) {
    RunOptions options;
    std::set<std::string_view> seen;
    // Starts at 1 because argv[0] is the program's name.
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Rewritten before the lookup, so "-h" and "--help" count as the same option and giving
        // both is refused as a repeat.
        if (arg == "-h") {
            arg = "--help";
        }
        if (!arg.starts_with("--")) {
            return Refuse(Format("unexpected argument '{0}'", arg));
        }
        // Only the first '=' splits, so "--input=a=b" has the value "a=b". Without one, equals is
        // npos and the name is the whole argument.
        const size_t equals = arg.find('=');
        const std::string_view name = arg.substr(0, equals);
        const OptionInfo* option = FindOption(name);
        if (!option) {
            return Refuse(Format("unknown option '{0}'", name));
        }
        // The set holds views of the table's names, which outlive it. A repeat is refused even
        // when both values are the same.
        if (!seen.insert(option->name).second) {
            return Refuse(Format("{0} is given more than once", name));
        }
        std::string_view value;
        if (option->valueName.empty()) {
            if (equals != std::string_view::npos) {
                return Refuse(Format("{0} takes no value", name));
            }
        } else if (equals != std::string_view::npos) {
            value = arg.substr(equals + 1);
        } else if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) {
            // Taking the next argument moves i past it, so it isn't parsed as an option. One that
            // starts with "--" is not taken: "--log --headless" leaves the value empty and is
            // refused below. Such a value has to be written after '='. A single dash is fine, as
            // in "--seed -5".
            value = argv[++i];
        }
        // Catches both a value that was left out and an empty one, as in "--frames=".
        if (!option->valueName.empty() && value.empty()) {
            return Refuse(Format("{0} needs a value ({0} {1})", name, option->valueName));
        }
        // The entry's function names only the problem; the option's name is put in front here, as
        // in "--dt: expected a positive number...".
        if (std::string problem = option->apply(options, value); !problem.empty()) {
            return Refuse(Format("{0}: {1}", name, problem));
        }
    }
    // Combinations are checked after the loop, so the order of the options on the command line
    // makes no difference. --help and --version are only recorded, so their command lines pass
    // through the same checks.
    if (options.frames && options.seconds) {
        return Refuse("--frames and --seconds cannot be used together");
    }
    if (options.screenshotFrame && !options.screenshotPath) {
        return Refuse("--screenshot-frame needs --screenshot FILE");
    }
    // These four options only make sense for the bot. The first one given, in the order of this
    // list, is the one reported. A new option of the bot's belongs here as well.
    if (!options.autoplay) {
        for (auto [given, name] : {std::pair{options.strategyPath.has_value(), "--strategy FILE"},
                                   std::pair{options.fresh, "--fresh"},
                                   std::pair{options.summaryPath.has_value(), "--summary FILE"},
                                   std::pair{options.chartPath.has_value(), "--chart FILE"}}) {
            if (given) {
                return Refuse(Format("{0} needs --autoplay N", name));
            }
        }
    } else {
        if (!options.headless) {
            return Refuse("--autoplay needs --headless");
        }
        if (options.inputPath) {
            return Refuse("--autoplay and --input cannot be used together");
        }
        // The bot's run has its own end, the number of levels, so a second limit is refused.
        if (options.frames || options.seconds) {
            return Refuse("--autoplay runs until its levels are played: no --frames or --seconds");
        }
        // Both choose where the profile is kept. The test can sit inside this branch because
        // --fresh without --autoplay has been refused above.
        if (options.fresh && options.prefsPath) {
            return Refuse("--fresh and --prefs cannot be used together");
        }
    }
    return {options, {}};
}

}  // namespace engine
