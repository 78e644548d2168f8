/*
 * Tests the manager that loads one table of texts for the device language and answers look-ups
 * through static functions. Each test prepares language and files, creates a manager, which loads
 * during creation, and then checks the look-ups and the log. Failures do not throw: a look-up that
 * cannot be served answers a text naming the key and its arguments, and loading errors go to the
 * log. There is one instance at a time, so the tests that loop over cases destroy the manager
 * after each.
 */
#include "base/localization/LocalizationManager.h"

#include <gtest/gtest.h>

#include <string>

#include "support/EnvironmentVariable.h"
#include "tests/base/localization/LocalizationFixture.h"

namespace {

using BaseModule::Localization::LocalizationManager;
using engine::LogLevel;
using engine::SystemLanguage;
using localization_test::LocalizationTest;

using LocalizationManagerTest = LocalizationTest;

TEST_F(LocalizationManagerTest, TheDeviceLanguageChoosesTheTable) {
    struct Case {
        const char* language;
        SystemLanguage expected;
        const char* file;
        const char* play;
        const char* line;
    };
    // Russian, Ukrainian and Belarusian share the Russian table; the other languages here,
    // including an unknown one, get English. The log line gives the number of texts loaded, 2 or
    // 5, and the bare language code, so "uk_UA.UTF-8" shows as "uk".
    const Case cases[] = {
        {"ru", SystemLanguage::Russian, "localizedText_ru", "Играть",
         "Localization loaded localizedText_ru (2 texts) for the language ru"},
        {"uk_UA.UTF-8", SystemLanguage::Ukrainian, "localizedText_ru", "Играть",
         "Localization loaded localizedText_ru (2 texts) for the language uk"},
        {"be", SystemLanguage::Belarusian, "localizedText_ru", "Играть",
         "Localization loaded localizedText_ru (2 texts) for the language be"},
        {"de", SystemLanguage::German, "localizedText_en", "Play",
         "Localization loaded localizedText_en (5 texts) for the language de"},
        {"en", SystemLanguage::English, "localizedText_en", "Play",
         "Localization loaded localizedText_en (5 texts) for the language en"},
        {"xx", SystemLanguage::Unknown, "localizedText_en", "Play",
         "Localization loaded localizedText_en (5 texts) for the language xx"},
    };
    for (const Case& c : cases) {
        // Has to come before CreateManager, which chooses the table from this setting.
        engine::DeviceInfo::SetLanguage(c.language);
        LocalizationManager& manager = CreateManager();
        EXPECT_EQ(LocalizationManager::Instance(), &manager);
        EXPECT_EQ(manager.Language(), c.expected) << c.language;
        EXPECT_EQ(manager.FileName(), c.file) << c.language;
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), c.play) << c.language;
        EXPECT_TRUE(log.Contains(LogLevel::Info, c.line)) << c.language;
        // Without this, the next manager would find an instance in place and give way to it.
        DestroyManager();
    }
}

TEST_F(LocalizationManagerTest, AnEmptyLanguageSettingFallsBackToTheLocale) {
    // LC_ALL and LC_MESSAGES outrank LANG in the usual locale rules, so a value from the machine
    // running the test could otherwise decide the language.
    testing_support::EnvironmentVariable all("LC_ALL", std::nullopt);
    testing_support::EnvironmentVariable messages("LC_MESSAGES", std::nullopt);
    testing_support::EnvironmentVariable lang("LANG", "ru_RU.UTF-8");
    engine::DeviceInfo::SetLanguage("");
    EXPECT_EQ(CreateManager().FileName(), "localizedText_ru");
}

TEST_F(LocalizationManagerTest, NothingIsFoundBeforeAManagerExists) {
    EXPECT_EQ(LocalizationManager::Instance(), nullptr);
    EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play"));
    // The static look-up works without an instance and answers the fallback text, with the
    // arguments listed after "args=".
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play", 1),
              "Text with key play not found, args=1");
    CreateManager();
    EXPECT_TRUE(LocalizationManager::HasLocalizedValue("play"));
    // Keys are case-sensitive.
    EXPECT_FALSE(LocalizationManager::HasLocalizedValue("Play"));
}

TEST_F(LocalizationManagerTest, LookUpsFormatTheirArgumentsOrSayWhyNot) {
    CreateManager();
    struct Case {
        // Filled while the array below is built, so the look-ups run in the order of the cases and
        // their errors reach the log in that order too.
        std::string actual;
        const char* expected;
        const char* error;  // nullptr: none
    };
    // A surplus argument is ignored, and doubled braces come out as single ones. A missing
    // argument or a malformed text gives the fallback and a logged error, while an absent key
    // gives the fallback alone.
    const Case cases[] = {
        {LocalizationManager::GetLocalizedValue("coins", 5), "5 coins", nullptr},
        {LocalizationManager::GetLocalizedValue("coins", 2.5f, "extra"), "2.5 coins", nullptr},
        {LocalizationManager::GetLocalizedValue("braces", true), "{literal} true", nullptr},
        {LocalizationManager::GetLocalizedValue("coins"),
         "Text with key coins not found, args=", "Localization exception coins, values="},
        {LocalizationManager::GetLocalizedValue("broken", 1, "a"),
         "Text with key broken not found, args=1,a", "Localization exception broken, values=1,a"},
        {LocalizationManager::GetLocalizedValue("absent", 7, "b"),
         "Text with key absent not found, args=7,b", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
    std::vector<std::string> errors;
    for (const auto& line : log.lines)
        if (line.level == LogLevel::Error)
            errors.push_back(line.text);
    // Comparing the full list also proves that the absent key and the successful look-ups logged
    // no error.
    EXPECT_EQ(errors, (std::vector<std::string>{"Localization exception coins, values=",
                                                "Localization exception broken, values=1,a"}));
}

TEST_F(LocalizationManagerTest, ARepeatedKeyKeepsItsFirstValue) {
    // Overwrites the fixture's table before the manager reads it. The repeat comes after another
    // key, so the test also shows that loading the rest is not disturbed.
    WriteTable("localizedText_en", R"({"items": [
        {"key": "play", "value": "first"},
        {"key": "next", "value": "Next"},
        {"key": "play", "value": "second"}
    ]})");
    CreateManager();
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "first");
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("next"), "Next");
    // The warning is given once, for the second "play".
    EXPECT_EQ(log.Count("Key play is already exist"), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Key play is already exist"));
}

TEST_F(LocalizationManagerTest, AMissingOrDamagedTableLeavesNoTexts) {
    struct Case {
        const char* what;
        const char* contents;  // nullptr: no file
        const char* detail;    // the line naming the file, nullptr when there is none
    };
    // In the last two cases the first item is valid and the second is not. Items are numbered from
    // 0, so the message names item 1.
    const Case cases[] = {
        {"missing", nullptr, nullptr},
        {"not JSON", "{\"items\": [", "is damaged"},
        {"not an object", "[1, 2]", "is damaged"},
        {"items not an array", R"({"items": {"key": "play"}})", "\"items\" is not an array"},
        {"no items", R"({"texts": []})", "\"items\" is not an array"},
        {"a value that is no string", R"({"items": [{"key": "play", "value": "Play"},
            {"key": "coins", "value": 5}]})",
         "item 1 is not an object"},
        {"an item that is no object", R"({"items": [{"key": "play", "value": "Play"}, "x"]})",
         "item 1 is not an object"},
    };
    for (const Case& c : cases) {
        // Lines from the previous case would otherwise satisfy the checks of this one.
        log.Clear();
        if (c.contents)
            WriteTable("localizedText_en", c.contents);
        else
            RemoveTable("localizedText_en");
        CreateManager();
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot find localize file! localizedText_en"))
            << c.what;
        if (c.detail) {
            // The path is built the same way as the root the manager reads from, so the log has to
            // name the actual file.
            const std::string file = (dir / "Localization/localizedText_en.json").string();
            bool named = false;
            // One and the same error line must contain both the path and the reason; finding them
            // in separate lines is not enough.
            for (const auto& line : log.lines)
                named |= line.level == LogLevel::Error &&
                         line.text.find(file) != std::string::npos &&
                         line.text.find(c.detail) != std::string::npos;
            EXPECT_TRUE(named) << c.what;
        }
        // Holds even where "play" itself was well formed: one bad item discards the whole table,
        // not just that entry.
        EXPECT_FALSE(LocalizationManager::HasLocalizedValue("play")) << c.what;
        EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"),
                  "Text with key play not found, args=")
            << c.what;
        DestroyManager();
    }
}

TEST_F(LocalizationManagerTest, ASecondManagerRemovesItsObjectAndTheFirstOutlivesSceneLoads) {
    LocalizationManager& first = CreateManager();
    // Held through a Ref, which turns null when the object is destroyed. A plain reference would
    // dangle after the step.
    engine::Ref<engine::GameObject> second = world.CreateObject("Second");
    second->AddComponent<LocalizationManager>();
    world.Step();
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    // The whole second object is gone, not just its manager component.
    EXPECT_EQ(second.Get(), nullptr);

    // Loading a scene normally replaces the objects of the old one, so the first manager has to be
    // exempt from that.
    world.LoadScene([](engine::World& w) { w.CreateObject("next scene"); });
    world.Step();
    EXPECT_EQ(LocalizationManager::Instance(), &first);
    // The texts loaded at creation are still there in the new scene.
    EXPECT_EQ(LocalizationManager::GetLocalizedValue("play"), "Play");
}

}  // namespace
