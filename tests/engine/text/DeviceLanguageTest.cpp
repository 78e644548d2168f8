/*
 * Checks how the device language is chosen: a known code in the settings wins, and the locale
 * decides when none is given. The settings and the language live in shared static state, so the
 * fixture resets it around each test and fixes the locale variables meanwhile. The runner's
 * language option is parsed here too.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/RunOptions.h"
#include "engine/platform/Settings.h"
#include "engine/text/LanguageCodes.h"
#include "support/EnvironmentVariable.h"

namespace {

using engine::DeviceInfo;
using testing_support::EnvironmentVariable;

// The device language comes from the locale unless the set-up names one.
class DeviceLanguageTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so the reset happens with the test's locale
    // already in place.
    DeviceLanguageTest() { DeviceInfo::Reset(); }
    ~DeviceLanguageTest() override { DeviceInfo::Reset(); }

    // By POSIX rules LC_ALL and LC_MESSAGES take precedence over LANG, so they get no value here
    // and LANG decides.
    EnvironmentVariable all{"LC_ALL", std::nullopt};
    EnvironmentVariable messages{"LC_MESSAGES", std::nullopt};
    EnvironmentVariable lang{"LANG", "de_DE.UTF-8"};
};

TEST_F(DeviceLanguageTest, TheLanguageSettingWinsOverTheLocale) {
    struct Case {
        const char* settings;
        const char* expected;
    };
    // An empty setting counts as none and falls back to the locale's "de". An unknown name does
    // not fall back: it gives "en".
    const Case cases[] = {
        {R"({})", "de"},
        {R"({"language": "uk_UA"})", "uk"},
        {R"({"language": "RU"})", "ru"},
        {R"({"language": ""})", "de"},
        {R"({"language": "klingon"})", "en"},
    };
    for (const Case& c : cases) {
        // Keeps the language of one case from reaching the next.
        DeviceInfo::Reset();
        auto parsed = engine::Settings::Parse(c.settings, "test");
        ASSERT_TRUE(parsed.settings) << parsed.error;
        DeviceInfo::Configure(*parsed.settings);
        EXPECT_EQ(DeviceInfo::SystemLanguage(), c.expected) << c.settings;
    }
    // Replaces the "en" left by the last case.
    DeviceInfo::SetLanguage("be");
    EXPECT_EQ(engine::LanguageCodes::FromCode(DeviceInfo::SystemLanguage()),
              engine::SystemLanguage::Belarusian);
}

TEST_F(DeviceLanguageTest, TheRunnerTakesALanguageCode) {
    const char* given[] = {"pancake", "--headless", "--language", "ru"};
    engine::RunOptionsResult parsed = engine::ParseRunOptions(4, given);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_EQ(parsed.options->language, "ru");

    // An option with an equals sign and nothing after it is an error, not a request for the
    // default.
    const char* empty[] = {"pancake", "--language="};
    EXPECT_FALSE(engine::ParseRunOptions(2, empty).ok());
    EXPECT_NE(engine::RunOptions::Usage().find("--language CODE"), std::string::npos);
}

}  // namespace
