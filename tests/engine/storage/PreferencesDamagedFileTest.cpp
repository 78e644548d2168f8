#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/storage/Preferences.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using storage_testing::ReadText;
using storage_testing::TempDir;
using storage_testing::WriteText;
namespace fs = std::filesystem;

class DamagedFile : public testing::Test {
protected:
    // Files put aside so far, oldest name first.
    std::vector<fs::path> KeptAside() const {
        std::vector<fs::path> found;
        for (const auto& name : dir.Entries())
            if (name.rfind("prefs.json.corrupt-", 0) == 0)
                found.push_back(dir / name);
        return found;
    }

    // The one error line that names both the damaged file and where it went.
    bool ReportedBothPaths(const fs::path& kept) const {
        for (const auto& line : log.lines)
            if (line.level == LogLevel::Error &&
                line.text.find(path.string() + " ") != std::string::npos &&
                line.text.find(kept.string()) != std::string::npos)
                return true;
        return false;
    }

    TempDir dir;
    fs::path path = dir / "prefs.json";
    testing_support::LogCapture log;
};

struct DamageCase {
    const char* name;
    std::string contents;
};

class DamagedContents : public DamagedFile, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedContents, IsKeptAsideReportedAndTheStoreStartsEmpty) {
    const std::string& contents = GetParam().contents;
    WriteText(path, contents);

    Preferences prefs(path);

    EXPECT_FALSE(prefs.HasKey("n"));
    ASSERT_EQ(KeptAside().size(), 1u);
    const fs::path kept = KeptAside().front();
    EXPECT_EQ(ReadText(kept), contents);
    EXPECT_TRUE(ReportedBothPaths(kept)) << testing::PrintToString(log.Texts());
    EXPECT_FALSE(fs::exists(path));

    // Saving afterwards writes a fresh file and leaves the kept one alone.
    prefs.SetInt("n", 1);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Preferences(path).GetInt("n", 0), 1);
    EXPECT_EQ(ReadText(kept), contents);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedContents,
    testing::Values(DamageCase{"Garbage", "\x01\x02 not json {{{"}, DamageCase{"Empty", ""},
                    DamageCase{"Truncated", R"({"version":1,"ints":{"n":)"},
                    DamageCase{"Array", "[1, 2, 3]"},
                    DamageCase{"NoVersion", R"({"ints":{"n":1}})"},
                    DamageCase{"SectionNotObject", R"({"version":1,"ints":[1]})"},
                    DamageCase{"IntIsText", R"({"version":1,"ints":{"n":"1"}})"},
                    DamageCase{"IntIsFraction", R"({"version":1,"ints":{"n":1.5}})"},
                    DamageCase{"IntTooLarge", R"({"version":1,"ints":{"n":2147483648}})"},
                    DamageCase{"FloatIsBool", R"({"version":1,"floats":{"f":true}})"},
                    DamageCase{"FloatOutOfRange", R"({"version":1,"floats":{"f":1e300}})"},
                    DamageCase{"StringIsNumber", R"({"version":1,"strings":{"s":5}})"},
                    DamageCase{"BadHex", R"({"version":1,"strings":{"s":{"hex":"zz"}}})"},
                    DamageCase{"KeyWithTwoTypes",
                               R"({"version":1,"ints":{"k":1},"strings":{"k":"a"}})"},
                    DamageCase{"InvalidUtf8Text", "{\"version\":1,\"strings\":{\"s\":\"\xFF\"}}"},
                    // The parser would stop at the NUL and take the valid part for the file.
                    DamageCase{"BytesAfterNul", std::string("{\"version\":1}\0garbage", 21)}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

// A folder where the file should be (a slip on the command line: "--prefs ~/") is nobody's
// damaged preferences: it and everything in it stay where they are, the failure is reported,
// and no save puts a file in its place.
TEST_F(DamagedFile, AFolderAtThePathIsLeftWhereItIs) {
    fs::create_directories(path);
    WriteText(path / "inside", "keep me");

    Preferences prefs(path);
    prefs.SetInt("n", 2);

    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"prefs.json"}));
    EXPECT_TRUE(fs::is_directory(path));
    EXPECT_EQ(ReadText(path / "inside"), "keep me");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Preferences path " + path.string() +
                                                  " is not a file; started empty and will not "
                                                  "save there"));
    EXPECT_EQ(prefs.GetInt("n", 0), 2);  // the game plays on from memory
}

// A file a newer game wrote is not damaged: it stays as it is, nothing saves over it, and the
// game says why rather than start afresh.
TEST_F(DamagedFile, AFileFromANewerVersionIsLeftAsItIs) {
    const std::string newer = R"({"version":2,"ints":{"n":1},"stars":{"n":3}})";
    WriteText(path, newer);

    Preferences::Opened opened = Preferences::Open(path);
    EXPECT_FALSE(opened.preferences);
    EXPECT_EQ(opened.error, "the preferences file " + path.string() +
                                " was written by a newer version of the game (format version "
                                "2); it is left as it is");

    Preferences prefs(path);
    prefs.SetInt("n", 5);
    EXPECT_FALSE(prefs.Flush());
    EXPECT_EQ(ReadText(path), newer);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(DamagedFile, EarlierKeptFilesAreNeverOverwritten) {
    // Within one second the time stamp repeats, so the names must be told apart otherwise.
    const std::vector<std::string> damages = {"first", "second", "third"};
    for (const auto& damage : damages) {
        WriteText(path, damage);
        Preferences prefs(path);
    }
    std::vector<std::string> kept;
    for (const auto& file : KeptAside())
        kept.push_back(ReadText(file));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"first", "second", "third"}));
}

TEST_F(DamagedFile, HandWrittenFileWithSomeSectionsLoads) {
    WriteText(path, R"({"version":1,"ints":{"n":3},"floats":{"whole":2},"comment":"ignored"})");
    Preferences prefs(path);
    EXPECT_EQ(prefs.GetInt("n", 0), 3);
    EXPECT_EQ(prefs.GetFloat("whole", 0.0f), 2.0f);
    EXPECT_TRUE(KeptAside().empty());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
