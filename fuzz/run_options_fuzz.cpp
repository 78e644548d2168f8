// The command line: the input is the arguments, separated by NUL bytes. Every accepted line is
// read a second way here, by its plain words, and printed back in the "--name=value" form, which
// must parse to the same options.
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "FuzzCheck.h"
#include "engine/core/CharConv.h"
#include "engine/platform/RunOptions.h"

namespace {

using engine::RunOptions;

// The options that take no value. ReadWords needs them so as not to swallow the word after a flag:
// in "--fresh --seed 3" the seed must remain an option of its own.
const std::set<std::string> kFlags{"--headless", "--realtime", "--fresh", "--help", "--version"};

// The line by its words alone: each option's value as written, "" for a flag.
std::map<std::string, std::string> ReadWords(const std::vector<std::string>& words) {
    std::map<std::string, std::string> given;
    // Starts at 1 because word 0 is the program's name.
    for (size_t i = 1; i < words.size(); ++i) {
        std::string word = words[i] == "-h" ? "--help" : words[i];
        // Only the first equals sign splits the word, so "--log=a=b" gives the value "a=b".
        // Without one, substr up to npos keeps the whole word as the name.
        const size_t equals = word.find('=');
        const std::string name = word.substr(0, equals);
        std::string value;
        if (equals != std::string::npos)
            value = word.substr(equals + 1);
        else if (!kFlags.count(name) && i + 1 < words.size())
            value = words[++i];
        // When an option is repeated the last value stands: "--frames=1 --frames=2" leaves "2".
        given[name] = value;
    }
    return given;
}

// Keeps an option that was not given (nullopt) apart from one given with an empty value, which the
// checks below treat differently.
std::optional<std::string> Given(const std::map<std::string, std::string>& given,
                                 const std::string& name) {
    const auto found = given.find(name);
    if (found == given.end())
        return std::nullopt;
    return found->second;
}

// A whole number written in plain digits (a sign only where allowed), as strtoll reads it.
std::optional<long long> WholeNumber(const std::optional<std::string>& text, bool sign) {
    // strtoll would skip leading spaces and take a sign by itself, so these are refused by hand.
    // The cast is needed because the character tests are undefined for negative char values.
    if (!text || text->empty() || std::isspace(static_cast<unsigned char>(text->front())) ||
        (!sign && !std::isdigit(static_cast<unsigned char>(text->front()))))
        return std::nullopt;
    // strtoll sets errno on overflow but does not clear it on success, so an old error would spoil
    // a good number.
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(text->c_str(), &end, 10);
    // Refuses overflow, trailing text such as "5x", and a plus sign even where a sign is allowed;
    // "-5" passes only with sign set.
    if (errno != 0 || *end != '\0' || text->front() == '+')
        return std::nullopt;
    return value;
}

// The whole text must be used up, so "1.5s" is no number. strtod also reads "inf" and "nan", and
// an empty text comes out as 0; the range checks in CheckAgainstWords refuse all of these.
std::optional<double> Number(const std::optional<std::string>& text) {
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text->c_str(), &end);
    if (end != text->c_str() + text->size())
        return std::nullopt;
    return value;
}

// Holds only for a line the parser accepted. An option that the words give but the parser ignored
// fails here, and so does one the parser set on its own.
void CheckAgainstWords(const RunOptions& options, const std::map<std::string, std::string>& given) {
    for (auto [flag, set] :
         {std::pair{"--headless", options.headless}, std::pair{"--realtime", options.realtime},
          std::pair{"--fresh", options.fresh}, std::pair{"--help", options.help},
          std::pair{"--version", options.version}})
        FUZZ_CHECK(set == given.count(flag) > 0);
    // Comparing the optionals covers both cases at once: either both are absent, or both hold the
    // same text. An accepted text option is never empty.
    for (auto [name, field] :
         {std::pair{"--record", &options.recordPath}, std::pair{"--input", &options.inputPath},
          std::pair{"--prefs", &options.prefsPath}, std::pair{"--log", &options.logPath},
          std::pair{"--settings", &options.settingsPath},
          std::pair{"--events", &options.eventsPath},
          std::pair{"--rotation-url", &options.rotationUrl},
          std::pair{"--screenshot", &options.screenshotPath},
          std::pair{"--language", &options.language},
          std::pair{"--strategy", &options.strategyPath},
          std::pair{"--summary", &options.summaryPath}, std::pair{"--chart", &options.chartPath}})
        FUZZ_CHECK(*field == Given(given, name) && (!*field || !(*field)->empty()));
    if (options.rotationUrl)
        FUZZ_CHECK(options.rotationUrl->starts_with("http://") ||
                   options.rotationUrl->starts_with("https://"));

    // A number that overflows or has a tail reads as nullopt here, so a parser that wrapped or cut
    // it would hold a value and fail the comparison.
    const auto frames = WholeNumber(Given(given, "--frames"), false);
    FUZZ_CHECK(options.frames == frames && (!frames || *frames > 0));
    const auto shot = WholeNumber(Given(given, "--screenshot-frame"), false);
    FUZZ_CHECK(options.screenshotFrame == shot && (!shot || *shot > 0));
    const auto levels = WholeNumber(Given(given, "--autoplay"), false);
    FUZZ_CHECK(options.autoplay == levels && (!levels || (*levels >= 1 && *levels <= 100000)));
    const auto seed = WholeNumber(Given(given, "--seed"), true);
    FUZZ_CHECK(options.seed == seed && (!seed || (*seed >= INT_MIN && *seed <= INT_MAX)));

    const auto seconds = Number(Given(given, "--seconds"));
    FUZZ_CHECK(options.seconds == seconds &&
               (!seconds || (std::isfinite(*seconds) && *seconds > 0)));
    const auto dt = Number(Given(given, "--dt"));
    // The step is not optional in the options, so an absent --dt must read as the default.
    FUZZ_CHECK(options.dt == dt.value_or(RunOptions::kDefaultStep) && options.dt > 0 &&
               options.dt <= 1.0);

    const auto size = Given(given, "--size");
    FUZZ_CHECK(options.size.has_value() == size.has_value());
    if (size) {
        // "640x480" splits into "640" and "480". A second x stays in the height, which then is not
        // a whole number, and nullopt never equals the parsed side.
        const size_t x = size->find_first_of("xX");
        FUZZ_CHECK(x != std::string::npos);
        const auto width = WholeNumber(size->substr(0, x), false);
        const auto height = WholeNumber(size->substr(x + 1), false);
        FUZZ_CHECK(width == options.size->width && height == options.size->height);
        for (int side : {options.size->width, options.size->height})
            FUZZ_CHECK(side >= RunOptions::kMinSide && side <= RunOptions::kMaxSide);
    }

    // Rules between options: the two run lengths exclude each other, a screenshot frame needs a
    // screenshot path, autoplay needs headless and takes no input script or run length, and its
    // own options are refused without it.
    FUZZ_CHECK(!(options.frames && options.seconds));
    FUZZ_CHECK(!options.screenshotFrame || options.screenshotPath);
    if (options.autoplay)
        FUZZ_CHECK(options.headless && !options.inputPath && !options.frames && !options.seconds);
    else
        FUZZ_CHECK(!options.strategyPath && !options.fresh && !options.summaryPath &&
                   !options.chartPath);
}

// The text must read back as exactly the same double, because Fields compares the two parses for
// equality.
std::string Text(double value) {
    char buffer[64];
    const auto result = engine::ToChars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The options as a command line of "--name=value" words.
std::vector<std::string> Print(const RunOptions& options) {
    std::vector<std::string> words{"pancake"};
    auto flag = [&](bool set, const char* name) {
        if (set)
            words.emplace_back(name);
    };
    auto value = [&](const auto& field, const char* name) {
        if (field)
            words.push_back(std::string(name) + "=" + *field);
    };
    auto number = [&](const auto& field, const char* name) {
        if (field)
            words.push_back(std::string(name) + "=" + std::to_string(*field));
    };
    flag(options.headless, "--headless");
    flag(options.realtime, "--realtime");
    flag(options.fresh, "--fresh");
    flag(options.help, "--help");
    flag(options.version, "--version");
    number(options.frames, "--frames");
    number(options.screenshotFrame, "--screenshot-frame");
    number(options.seed, "--seed");
    number(options.autoplay, "--autoplay");
    if (options.seconds)
        words.push_back("--seconds=" + Text(*options.seconds));
    // Leaving out the default step also tests that the second parse fills it in again.
    if (options.dt != RunOptions::kDefaultStep)
        words.push_back("--dt=" + Text(options.dt));
    if (options.size)
        words.push_back("--size=" + std::to_string(options.size->width) + "x" +
                        std::to_string(options.size->height));
    value(options.recordPath, "--record");
    value(options.inputPath, "--input");
    value(options.prefsPath, "--prefs");
    value(options.logPath, "--log");
    value(options.settingsPath, "--settings");
    value(options.eventsPath, "--events");
    value(options.rotationUrl, "--rotation-url");
    value(options.screenshotPath, "--screenshot");
    value(options.language, "--language");
    value(options.strategyPath, "--strategy");
    value(options.summaryPath, "--summary");
    value(options.chartPath, "--chart");
    return words;
}

// The pointers refer to the strings in words, which must stay unchanged during the call. The
// closing null follows the convention for argv and is not counted.
engine::RunOptionsResult Parse(const std::vector<std::string>& words) {
    std::vector<const char*> argv;
    for (const std::string& w : words)
        argv.push_back(w.c_str());
    argv.push_back(nullptr);
    return engine::ParseRunOptions(static_cast<int>(words.size()), argv.data());
}

// Every field, for comparing two parses.
auto Fields(const RunOptions& o) {
    // The size becomes a pair so that the tuples can be compared as a whole.
    const auto size =
        o.size ? std::optional(std::pair(o.size->width, o.size->height)) : std::nullopt;
    return std::make_tuple(o.headless, o.realtime, o.frames, o.seconds, o.dt, size, o.prefsPath,
                           o.inputPath, o.logPath, o.settingsPath, o.eventsPath, o.rotationUrl,
                           o.screenshotPath, o.screenshotFrame, o.recordPath, o.language, o.seed,
                           o.autoplay, o.strategyPath, o.fresh, o.summaryPath, o.chartPath,
                           o.adFillRate, o.help, o.version);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"pancake"};
    std::string word;
    // The limit keeps a run of NUL bytes from making a huge command line; bytes after it are
    // ignored.
    for (size_t i = 0; i < size && words.size() < 64; ++i) {
        if (data[i] == 0) {
            words.push_back(word);
            word.clear();
        } else {
            word.push_back(static_cast<char>(data[i]));
        }
    }
    // The last word has no NUL after it, so it is added here. The bytes of "--frames", a NUL and
    // "5" give three words with the program's name; an empty input gives one empty argument.
    words.push_back(word);

    const engine::RunOptionsResult parsed = Parse(words);
    // A result carries either options or an error text, never both and never neither.
    FUZZ_CHECK(parsed.ok() == parsed.error.empty());
    if (!parsed.ok())
        return 0;
    CheckAgainstWords(*parsed.options, ReadWords(words));

    // Print uses one fixed order and the joined form, so options that came as two words, or as
    // "-h", are also tried in their other spelling.
    const engine::RunOptionsResult again = Parse(Print(*parsed.options));
    FUZZ_CHECK(again.ok());
    FUZZ_CHECK(Fields(*again.options) == Fields(*parsed.options));
    return 0;
}
