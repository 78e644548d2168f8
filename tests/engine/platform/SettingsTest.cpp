#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Settings.h"
#include "support/LogCapture.h"

namespace {

TEST(SettingsTest, RefusesTextThatIsNotAJsonObject) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Invalid JSON says where it goes wrong.
    for (Case c : {Case{"{", "s.json: the settings are not valid JSON (line 1, column 2)"},
                   Case{"{\n  \"a\": 1,\n  \"b\" 2\n}",
                        "s.json: the settings are not valid JSON (line 3, column 7)"},
                   Case{"[1, 2]", "s.json: the settings must be a JSON object"},
                   Case{"\"text\"", "s.json: the settings must be a JSON object"}}) {
        auto result = engine::Settings::Parse(c.text, "s.json");
        EXPECT_FALSE(result.settings) << c.text;
        EXPECT_EQ(result.error, c.error);
    }
    // A flat object needs little depth; past 32 levels the file is refused ("[" in a string
    // does not count).
    auto nested = [](int levels) {
        return R"({"s": "[[[[", "a": )" + std::string(static_cast<size_t>(levels - 1), '[') +
               std::string(static_cast<size_t>(levels - 1), ']') + "}";
    };
    EXPECT_TRUE(engine::Settings::Parse(nested(32), "s.json").settings);
    EXPECT_EQ(engine::Settings::Parse(nested(33), "s.json").error,
              "s.json: the settings nest too deeply");
    // The text is read to its end: after a NUL comes garbage like any other.
    // A number past any range is refused, not thrown at the caller.
    EXPECT_EQ(engine::Settings::Parse(R"({"a": 1e999})", "s.json").error,
              "s.json: the settings are not valid JSON");
    EXPECT_EQ(engine::Settings::Parse(std::string_view("{}\0{", 4), "s.json").error,
              "s.json: the settings are not valid JSON (line 1, column 3)");
    auto missing = engine::Settings::Load("/nonexistent/pancake-settings.json");
    EXPECT_FALSE(missing.settings);
    EXPECT_EQ(missing.error,
              "cannot read the settings file /nonexistent/pancake-settings.json: there is no such "
              "file");
}

// A misspelt key would be silently ignored: it is named with the key it was likely meant as.
TEST(SettingsTest, UnknownKeysAreWarnedAboutWithTheNearestKnownOne) {
    testing_support::LogCapture log;
    auto result = engine::Settings::Parse(
        R"({"frameRate": 30, "framerate": 30, "rotationURL": "x", "colour": "red"})", "s.json");
    constexpr std::string_view known[] = {"frameRate", "rotationUrl", "canExit"};
    result.settings->WarnAboutUnknownKeys(known);
    std::vector<std::string> warnings;
    for (const auto& line : log.lines)
        warnings.push_back(line.text);
    EXPECT_EQ(warnings,
              (std::vector<std::string>{
                  "Setting 'colour' is not one the game knows; it is ignored",
                  "Setting 'framerate' is not one the game knows; did you mean 'frameRate'?",
                  "Setting 'rotationURL' is not one the game knows; did you mean 'rotationUrl'?"}));
}

TEST(SettingsTest, AValueOfTheWrongTypeIsReportedAndAnswersTheDefault) {
    testing_support::LogCapture log;
    auto result = engine::Settings::Parse(
        R"({"frameRate": 30, "canExit": "yes", "rotationUrl": "http://127.0.0.1:1", "x": 1.5})",
        "s.json");
    ASSERT_TRUE(result.settings);
    const engine::Settings& settings = *result.settings;
    EXPECT_EQ(settings.GetInt("frameRate", 60), 30);
    EXPECT_EQ(settings.GetString("rotationUrl"), "http://127.0.0.1:1");
    EXPECT_DOUBLE_EQ(settings.GetDouble("x"), 1.5);
    EXPECT_EQ(settings.GetInt("missing", 7), 7);
    EXPECT_TRUE(settings.GetBool("canExit", true));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                             "Setting 'canExit' should be true or false; using its default"));
    EXPECT_EQ(settings.GetInt("x", 3), 3);  // a fraction is not an integer
}

// An app id typed with a digit too many must not wrap into some other number.
TEST(SettingsTest, AnIntegerOutsideTheIntRangeIsReportedAndAnswersTheDefault) {
    testing_support::LogCapture log;
    auto result = engine::Settings::Parse(
        R"({"big": 3000000000, "small": -3000000000, "huge": 18446744073709551615,
            "top": 2147483647, "bottom": -2147483648})",
        "s.json");
    ASSERT_TRUE(result.settings);
    for (const char* key : {"big", "small", "huge"}) {
        EXPECT_EQ(result.settings->GetInt(key, 7), 7) << key;
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning,
                                 std::string("Setting '") + key +
                                     "' should be an integer in the int range; using its default"))
            << key;
    }
    EXPECT_EQ(result.settings->GetInt("top"), 2147483647);
    EXPECT_EQ(result.settings->GetInt("bottom"), -2147483648);
}

}  // namespace
