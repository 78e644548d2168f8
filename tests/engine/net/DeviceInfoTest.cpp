/*
 * Checks what DeviceInfo reports: a device id kept in a file, the application's version and
 * identifier, and the language taken from the locale variables. DeviceInfo is reached through
 * static calls and keeps state between them, so tests set what they need and call Reset to keep it
 * from leaking into the next. The id tests share a fixture that points the id file into a
 * temporary folder and captures the log, and two parameterized suites build on it for damaged
 * files and unusable paths.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/Settings.h"
#include "engine/storage/TempDir.h"
#include "support/EnvironmentVariable.h"
#include "support/LogCapture.h"
#include "support/Platform.h"

namespace {

using engine::DeviceInfo;
using storage_testing::ReadText;
using storage_testing::TempDir;
using storage_testing::WriteText;

using testing_support::EnvironmentVariable;

// The form of a freshly made id: 32 lower-case hex digits. The length check is needed besides the
// search, which finds nothing wrong in an empty string.
bool IsHexId(const std::string& id) {
    return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

class DeviceInfoTest : public testing::Test {
protected:
    // The constructor body runs after every member is initialized, so idPath is ready here
    // although it is declared further down.
    DeviceInfoTest() { DeviceInfo::SetDeviceIdPath(idPath); }
    ~DeviceInfoTest() override { DeviceInfo::Reset(); }

    TempDir dir;
    // Built from dir, so it must stay declared after it. The "data" folder is not created here, so
    // making the first id also has to make its parent folder.
    std::filesystem::path idPath = dir / "data" / "device-id";
    testing_support::LogCapture log;
};

TEST_F(DeviceInfoTest, TheIdIsMadeOnceAndKeptAcrossRuns) {
    std::string id = DeviceInfo::DeviceUniqueIdentifier();
    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);
    EXPECT_EQ(ReadText(idPath), id + "\n");

    // A new run: nothing cached, the file answers.
    DeviceInfo::Reset();
    // The path is set again after the reset so that the second run looks at the same file.
    DeviceInfo::SetDeviceIdPath(idPath);
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(DeviceInfoTest, TwoDevicesGetDifferentIds) {
    std::string first = DeviceInfo::DeviceUniqueIdentifier();
    // There is no Reset between the two ids: changing the path alone must drop the cached one, or
    // the first id would come back.
    DeviceInfo::SetDeviceIdPath(dir / "other" / "device-id");
    EXPECT_NE(DeviceInfo::DeviceUniqueIdentifier(), first);
}

TEST_F(DeviceInfoTest, AnIdWrittenElsewhereIsReadAsItIs) {
    std::filesystem::create_directories(idPath.parent_path());
    // Whitespace around the id, the CRLF included, is trimmed. The rest is kept with its case and
    // punctuation, so an accepted id need not pass IsHexId.
    WriteText(idPath, "  Kept-Id_42\r\n");
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), "Kept-Id_42");
}

struct DamagedCase {
    const char* name;
    // A std::string rather than a C string, so that the Binary case keeps its zero byte and what
    // follows it.
    std::string contents;
};

class DeviceInfoDamaged : public DeviceInfoTest, public testing::WithParamInterface<DamagedCase> {};

TEST_P(DeviceInfoDamaged, IsKeptAsideAndReplacedByANewId) {
    std::filesystem::create_directories(idPath.parent_path());
    WriteText(idPath, GetParam().contents);

    std::string id = DeviceInfo::DeviceUniqueIdentifier();

    EXPECT_TRUE(IsHexId(id)) << id;
    EXPECT_EQ(ReadText(idPath), id + "\n");
    // One lookup logs exactly one line, and as a warning, since a working id could still be
    // stored.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
    EXPECT_NE(log.lines[0].text.find("damaged"), std::string::npos);
    // The damaged file is still there beside it.
    int kept = 0;
    // The new file is named plain "device-id" and does not match the prefix, so only the copy set
    // aside is counted, and its bytes must be unchanged.
    for (const auto& entry : std::filesystem::directory_iterator(idPath.parent_path()))
        if (entry.path().filename().string().starts_with("device-id.corrupt-")) {
            ++kept;
            EXPECT_EQ(ReadText(entry.path()), GetParam().contents);
        }
    EXPECT_EQ(kept, 1);
}

// Empty and Blank have nothing left once trimmed. HeaderBreak and Space have their whitespace in
// the middle, where trimming the ends cannot remove it. TooLong is 129 characters that would each
// be acceptable in a shorter id.
INSTANTIATE_TEST_SUITE_P(Cases, DeviceInfoDamaged,
                         testing::Values(DamagedCase{"Empty", ""}, DamagedCase{"Blank", " \n"},
                                         DamagedCase{"HeaderBreak", "abc\r\nX-Injected: 1"},
                                         DamagedCase{"Space", "a b"},
                                         DamagedCase{"Binary", std::string("ab\0cd", 5)},
                                         DamagedCase{"TooLong", std::string(129, 'a')}),
                         [](const auto& info) { return info.param.name; });

// Paths that cannot hold the id, whoever runs the test.
struct UnusableCase {
    const char* name;
    // A plain function pointer, so the lambdas given for it cannot capture; the folder arrives as
    // the argument.
    void (*prepare)(const std::filesystem::path& dir);
    const char* idPath;
};

class DeviceInfoUnusable : public DeviceInfoTest,
                           public testing::WithParamInterface<UnusableCase> {};

TEST_P(DeviceInfoUnusable, GivesAnIdForThisRunAndAnError) {
    GetParam().prepare(dir.Path());
    // Replaces the path the fixture's constructor set, after the obstacle is in place.
    DeviceInfo::SetDeviceIdPath(dir / GetParam().idPath);

    std::string id = DeviceInfo::DeviceUniqueIdentifier();

    EXPECT_TRUE(IsHexId(id)) << id;
    // Nothing could be stored, so the same id can only come from memory. The single log line below
    // covers both calls: the error is not repeated.
    EXPECT_EQ(DeviceInfo::DeviceUniqueIdentifier(), id);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Error);
}

// Both obstacles are of the wrong file type rather than a matter of permissions, which would not
// stop a test run as root.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceInfoUnusable,
    testing::Values(UnusableCase{"ParentIsAFile",
                                 [](const std::filesystem::path& d) { WriteText(d / "file", "x"); },
                                 "file/device-id"},
                    UnusableCase{"PathIsADirectory",
                                 [](const std::filesystem::path& d) {
                                     std::filesystem::create_directories(d / "device-id");
                                 },
                                 "device-id"}),
    [](const auto& info) { return info.param.name; });

TEST(DeviceInfoPath, DefaultsToTheDataDirectory) {
    SKIP_ON_THE_WEB("XDG folders: its data folder is the page's own");
    EnvironmentVariable dataHome("XDG_DATA_HOME", "/data");
    EXPECT_EQ(DeviceInfo::DefaultDeviceIdPath(), "/data/pancake/device-id");
    // Forgets any path set earlier in the process, so that DeviceIdPath falls back to the default.
    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::DeviceIdPath(), "/data/pancake/device-id");
}

TEST(DeviceInfoApplication, VersionAndIdentifier) {
    // This test has no fixture to clean up for it, so it resets first to see the built-in
    // identifier and again at the end to drop the configured one.
    DeviceInfo::Reset();
    EXPECT_EQ(DeviceInfo::ApplicationVersion(), PANCAKE_VERSION);
    EXPECT_EQ(DeviceInfo::ApplicationIdentifier(), "com.example.pancake");

    auto settings = engine::Settings::Parse(R"({"appIdentifier": "org.test.cook"})", "test");
    ASSERT_TRUE(settings.settings);
    DeviceInfo::Configure(*settings.settings);
    EXPECT_EQ(DeviceInfo::ApplicationIdentifier(), "org.test.cook");
    DeviceInfo::Reset();
}

struct LanguageCase {
    const char* name;
    // An absent value and an empty string are separate inputs; EmptyIsUnset shows that an empty
    // one is passed over.
    std::optional<std::string> lcAll, lcMessages, lang;
    const char* expected;
};

class DeviceInfoLanguage : public testing::TestWithParam<LanguageCase> {};

TEST_P(DeviceInfoLanguage, IsTheTwoLetterCodeOfTheLocale) {
    const LanguageCase& c = GetParam();
    // All three variables are controlled in every case, so the locale of the machine running the
    // test cannot decide the result. The objects are named so that they last until the check.
    EnvironmentVariable all("LC_ALL", c.lcAll);
    EnvironmentVariable messages("LC_MESSAGES", c.lcMessages);
    EnvironmentVariable lang("LANG", c.lang);
    EXPECT_EQ(DeviceInfo::SystemLanguage(), c.expected);
}

// The first non-empty variable decides, in the order LC_ALL, LC_MESSAGES, LANG, even when it names
// no language: CLocale gives "en" and does not go on to ru_RU. The code is what stands before the
// separator, in lower case, so "pt-BR" gives "pt" and "RU" gives "ru". Anything but two letters,
// such as "fil" or "12", falls back to "en".
INSTANTIATE_TEST_SUITE_P(
    Cases, DeviceInfoLanguage,
    testing::Values(LanguageCase{"Nothing", std::nullopt, std::nullopt, std::nullopt, "en"},
                    LanguageCase{"Lang", std::nullopt, std::nullopt, "ru_RU.UTF-8", "ru"},
                    LanguageCase{"LcAllWins", "uk_UA.UTF-8", "de_DE", "ru_RU", "uk"},
                    LanguageCase{"MessagesBeforeLang", std::nullopt, "be_BY", "en_US", "be"},
                    LanguageCase{"EmptyIsUnset", "", std::nullopt, "fr_FR", "fr"},
                    LanguageCase{"Modifier", std::nullopt, std::nullopt, "de@euro", "de"},
                    LanguageCase{"BareCode", std::nullopt, std::nullopt, "RU", "ru"},
                    LanguageCase{"Dash", std::nullopt, std::nullopt, "pt-BR", "pt"},
                    LanguageCase{"CLocale", "C", std::nullopt, "ru_RU", "en"},
                    LanguageCase{"CUtf8", std::nullopt, std::nullopt, "C.UTF-8", "en"},
                    LanguageCase{"Posix", std::nullopt, std::nullopt, "POSIX", "en"},
                    LanguageCase{"ThreeLetters", std::nullopt, std::nullopt, "fil_PH", "en"},
                    LanguageCase{"NotLetters", std::nullopt, std::nullopt, "12_34", "en"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
