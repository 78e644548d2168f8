/*
 * Tests the preference store mostly by setting values, flushing them to a file in a temporary
 * directory and reading them back through a second store on the same path. The fixture supplies
 * the directory, the path and that reload step, and the parameterized suites derive from it, so
 * each case starts with a fresh folder. Other tests parse the saved JSON directly, or put an
 * obstacle in the way of a save and capture the log to see how the failure is reported. Stores
 * built without a path cover the in-memory behaviour.
 */
#include "engine/storage/Preferences.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/BitCast.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"

namespace {

using engine::LogLevel;
using engine::Preferences;
using storage_testing::ReadText;
using storage_testing::TempDir;
using storage_testing::WriteText;

// The level must match as well as the text, so a warning with the same words does not count.
bool HasErrorContaining(const testing_support::LogCapture& log, const std::string& text) {
    for (const auto& line : log.lines)
        if (line.level == LogLevel::Error && line.text.find(text) != std::string::npos)
            return true;
    return false;
}

class PreferencesFile : public testing::Test {
protected:
    // Writes everything, then reads it back through a second store, as the next run would.
    Preferences Reloaded(Preferences& written) {
        // EXPECT rather than ASSERT, because ASSERT macros return without a value and this
        // function has to return a store.
        EXPECT_TRUE(written.Flush());
        return Preferences(path);
    }

    // Must stay declared before path: members are initialized in declaration order, and path is
    // built from dir.
    TempDir dir;
    std::filesystem::path path = dir / "prefs.json";
};

// --- Floats -----------------------------------------------------------------------------

struct FloatCase {
    // Becomes the suffix of the test's name, so it must be unique in the table and hold only
    // characters GoogleTest accepts there.
    const char* name;
    float value;
};

// WithParamInterface adds only the parameter; TestWithParam would bring in a second testing::Test
// base beside the fixture's own.
class FloatRoundTrip : public PreferencesFile, public testing::WithParamInterface<FloatCase> {};

TEST_P(FloatRoundTrip, ReadsBackTheSameBits) {
    const float value = GetParam().value;
    Preferences written(path);
    written.SetFloat("f", value);
    Preferences read = Reloaded(written);
    // Comparing bits tells -0.0f from 0.0f, which == would not. The default 42.0f is not in the
    // table, so a lost key fails every case.
    EXPECT_EQ(engine::BitCast<uint32_t>(read.GetFloat("f", 42.0f)), engine::BitCast<uint32_t>(value))
        << "read back " << read.GetFloat("f", 42.0f);
}

// The values crowd the edges of the format: zeros of both signs, denormals, the limits, infinities
// and neighbours one step apart. NaN has its own test below.
INSTANTIATE_TEST_SUITE_P(
    Awkward, FloatRoundTrip,
    testing::Values(FloatCase{"Tenth", 0.1f}, FloatCase{"Third", 1.0f / 3.0f},
                    FloatCase{"NearSmallestNormal", 1e-38f}, FloatCase{"SmallestNormal", FLT_MIN},
                    FloatCase{"SmallestDenormal", std::numeric_limits<float>::denorm_min()},
                    FloatCase{"Denormal", 1.5e-40f},
                    FloatCase{"LargestDenormal", std::nextafter(FLT_MIN, 0.0f)},
                    FloatCase{"Largest", FLT_MAX}, FloatCase{"MostNegative", -FLT_MAX},
                    FloatCase{"PositiveZero", 0.0f}, FloatCase{"NegativeZero", -0.0f},
                    FloatCase{"AfterOne", std::nextafter(1.0f, 2.0f)}, FloatCase{"Pi", 3.14159274f},
                    FloatCase{"LargeInteger", 16777216.0f}, FloatCase{"NegativeLarge", -1.0e30f},
                    FloatCase{"Infinity", std::numeric_limits<float>::infinity()},
                    FloatCase{"MinusInfinity", -std::numeric_limits<float>::infinity()}),
    [](const testing::TestParamInfo<FloatCase>& info) { return info.param.name; });

TEST_F(PreferencesFile, RandomBitPatternsReadBackTheSameBits) {
    // The fixed seed gives the same sequence on every run, so a failure can be repeated.
    std::mt19937 random(7);
    std::vector<uint32_t> patterns;
    Preferences written(path);
    for (int i = 0; i < 5000; ++i) {
        uint32_t bits = random();
        // NaNs are left out because their exact bits are not promised here; the NaN test below
        // asks only for NaN and its sign.
        if (std::isnan(engine::BitCast<float>(bits)))
            continue;
        // Pushed before the key is made, so keys count from 1: patterns[0] is stored under "1",
        // which the reading loop finds with i + 1.
        patterns.push_back(bits);
        written.SetFloat(std::to_string(patterns.size()), engine::BitCast<float>(bits));
    }
    Preferences read = Reloaded(written);
    for (size_t i = 0; i < patterns.size(); ++i)
        ASSERT_EQ(engine::BitCast<uint32_t>(read.GetFloat(std::to_string(i + 1), 0.0f)), patterns[i])
            << engine::BitCast<float>(patterns[i]);
}

TEST_F(PreferencesFile, FloatsAreWrittenShort) {
    Preferences prefs(path);
    prefs.SetFloat("f", 0.1f);
    ASSERT_TRUE(prefs.Flush());
    // The newline in the search text pins the end of the number. Printed as a double, 0.1f would
    // read 0.10000000149011612 and not match.
    EXPECT_NE(ReadText(path).find("\"f\": 0.1\n"), std::string::npos) << ReadText(path);
}

// NaN is unequal even to itself, so the test asks isnan and signbit instead. The default 0.0f is
// no NaN, so a lost key fails.
TEST_F(PreferencesFile, NanReadsBackAsNanOfTheSameSign) {
    Preferences written(path);
    written.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    written.SetFloat("negative nan", -std::numeric_limits<float>::quiet_NaN());
    Preferences read = Reloaded(written);
    EXPECT_TRUE(std::isnan(read.GetFloat("nan", 0.0f)));
    EXPECT_FALSE(std::signbit(read.GetFloat("nan", 0.0f)));
    EXPECT_TRUE(std::isnan(read.GetFloat("negative nan", 0.0f)));
    EXPECT_TRUE(std::signbit(read.GetFloat("negative nan", 0.0f)));
}

// --- Strings and ints -------------------------------------------------------------------

struct StringCase {
    const char* name;
    std::string value;
};

std::string AllBytes() {
    std::string bytes;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int b = 0; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

class StringRoundTrip : public PreferencesFile, public testing::WithParamInterface<StringCase> {};

TEST_P(StringRoundTrip, ReadsBackTheSameBytes) {
    const std::string& value = GetParam().value;
    Preferences written(path);
    written.SetString("s", value);
    Preferences read = Reloaded(written);
    EXPECT_EQ(read.GetString("s", "default"), value);
}

using namespace std::string_literals;

// The s suffix keeps what follows a NUL: "before\0after"s has 12 bytes, while a plain literal
// would stop after 6. The cases from InvalidByte to Truncated are not valid UTF-8; the Surrogate
// bytes, for instance, would encode U+D800. LooksLikeHexObject is ordinary text in the shape the
// file uses for raw bytes, and must come back as that text, not as "A".
INSTANTIATE_TEST_SUITE_P(
    Awkward, StringRoundTrip,
    testing::Values(
        StringCase{"Empty", ""}, StringCase{"Quotes", "say \"hi\" and 'bye'"},
        StringCase{"Backslashes", "C:\\path\\n\\\\"}, StringCase{"Newlines", "a\nb\r\nc\t"},
        StringCase{"NulInside", "before\0after"s}, StringCase{"OnlyNul", "\0"s},
        StringCase{"ControlCharacters", "\x01\x02\x1b\x1f\x7f"},
        StringCase{"Cyrillic", "Блинчики с мёдом"}, StringCase{"Emoji", "\xF0\x9F\xA5\x9E"},
        StringCase{"LargestCodePoint", "\xF4\x8F\xBF\xBF"},
        StringCase{"LooksLikeHexObject", "{\"hex\":\"41\"}"}, StringCase{"InvalidByte", "\xFF"},
        StringCase{"BadContinuation", "\xC3\x28"}, StringCase{"Overlong", "\xC0\xAF"},
        StringCase{"Surrogate", "\xED\xA0\x80"}, StringCase{"BeyondUnicode", "\xF4\x90\x80\x80"},
        StringCase{"Truncated", "text \xE2\x82"}, StringCase{"EveryByte", AllBytes()},
        StringCase{"Long", std::string(100000, 'x')}),
    [](const testing::TestParamInfo<StringCase>& info) { return info.param.name; });

TEST_F(PreferencesFile, IntsKeepTheirFullRange) {
    Preferences written(path);
    written.SetInt("min", std::numeric_limits<int32_t>::min());
    written.SetInt("max", std::numeric_limits<int32_t>::max());
    written.SetInt("zero", 0);
    written.SetInt("minus one", -1);
    Preferences read = Reloaded(written);
    // The default 7 is none of the stored values, so a missing key cannot pass for a kept one.
    EXPECT_EQ(read.GetInt("min", 7), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(read.GetInt("max", 7), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(read.GetInt("zero", 7), 0);
    EXPECT_EQ(read.GetInt("minus one", 7), -1);
}

TEST_F(PreferencesFile, KeysRoundTripAnyValidText) {
    Preferences written(path);
    written.SetInt("", 1);
    written.SetInt("with \"quotes\" and \\", 2);
    written.SetInt("уровень", 3);
    Preferences read = Reloaded(written);
    EXPECT_EQ(read.GetInt("", 0), 1);
    EXPECT_EQ(read.GetInt("with \"quotes\" and \\", 0), 2);
    EXPECT_EQ(read.GetInt("уровень", 0), 3);
}

// A string value may hold any bytes, but a key may not: the set is dropped with a logged error and
// the store stays without the key.
TEST(Preferences, RefusesAKeyThatIsNotUtf8) {
    testing_support::LogCapture log;
    Preferences prefs;
    prefs.SetInt("bad\xFF", 1);
    EXPECT_FALSE(prefs.HasKey("bad\xFF"));
    EXPECT_TRUE(HasErrorContaining(log, "not valid UTF-8"));
}

TEST_F(PreferencesFile, FileIsReadableJsonThatKeepsTypes) {
    Preferences prefs(path);
    prefs.SetInt("level", 3);
    prefs.SetFloat("volume", 0.5f);
    prefs.SetString("name", "Ann");
    // Two bytes, 0xFF and NUL, that are not valid UTF-8, so the file holds them as an object with
    // the hex digits ff00 instead of a JSON string.
    prefs.SetString("raw", "\xFF\x00"s);
    ASSERT_TRUE(prefs.Flush());

    auto json = nlohmann::json::parse(ReadText(path));
    EXPECT_EQ(json["version"], 1);
    EXPECT_EQ(json["ints"], (nlohmann::json{{"level", 3}}));
    EXPECT_EQ(json["floats"], (nlohmann::json{{"volume", 0.5}}));
    EXPECT_EQ(json["strings"], (nlohmann::json{{"name", "Ann"}, {"raw", {{"hex", "ff00"}}}}));
}

// --- Types, defaults, deletion ----------------------------------------------------------

TEST(Preferences, MissingKeyAnswersTheDefault) {
    Preferences prefs;
    EXPECT_EQ(prefs.GetInt("x", 5), 5);
    EXPECT_EQ(prefs.GetFloat("x", 2.5f), 2.5f);
    EXPECT_EQ(prefs.GetString("x", "d"), "d");
    EXPECT_FALSE(prefs.HasKey("x"));
}

// A key has one type at a time. After "a" goes from string to int, GetInt answers 4 and GetString
// falls back to its default, as if no string had been set.
TEST_F(PreferencesFile, SettingAnotherTypeReplacesTheValue) {
    Preferences written(path);
    written.SetString("a", "text");
    written.SetInt("a", 4);
    written.SetInt("b", 9);
    written.SetFloat("b", 1.5f);
    written.SetFloat("c", 2.5f);
    written.SetString("c", "now text");

    auto check = [](const Preferences& prefs) {
        EXPECT_EQ(prefs.GetString("a", "none"), "none");
        EXPECT_EQ(prefs.GetInt("a", 0), 4);
        EXPECT_EQ(prefs.GetInt("b", 0), 0);
        EXPECT_EQ(prefs.GetFloat("b", 0.0f), 1.5f);
        EXPECT_EQ(prefs.GetFloat("c", 0.0f), 0.0f);
        EXPECT_EQ(prefs.GetString("c", ""), "now text");
    };
    // Checked first on the live store, then on one loaded from the file, so memory and disk must
    // agree.
    check(written);
    check(Reloaded(written));
    // Only one entry per key on disk.
    auto json = nlohmann::json::parse(ReadText(path));
    EXPECT_FALSE(json["strings"].contains("a"));
    EXPECT_FALSE(json["ints"].contains("b"));
    EXPECT_FALSE(json["floats"].contains("c"));
}

TEST_F(PreferencesFile, DeletionsReachTheFile) {
    Preferences written(path);
    written.SetInt("keep", 1);
    written.SetInt("drop", 2);
    written.DeleteKey("drop");
    written.DeleteKey("never there");
    EXPECT_FALSE(written.HasKey("drop"));
    Preferences read = Reloaded(written);
    EXPECT_TRUE(read.HasKey("keep"));
    EXPECT_FALSE(read.HasKey("drop"));

    // Emptying the reloaded store and flushing it must overwrite the file that still holds "keep".
    read.DeleteAll();
    EXPECT_FALSE(read.HasKey("keep"));
    Preferences empty = Reloaded(read);
    EXPECT_FALSE(empty.HasKey("keep"));
}

// --- Saving -----------------------------------------------------------------------------

TEST_F(PreferencesFile, MissingFileIsAnEmptyStoreWithoutComplaint) {
    // The capture starts before the store is built, so a message logged while opening would be
    // caught.
    testing_support::LogCapture log;
    Preferences prefs(path);
    EXPECT_FALSE(prefs.HasKey("anything"));
    EXPECT_TRUE(log.lines.empty());
    // Opening alone creates nothing on disk.
    EXPECT_TRUE(dir.Entries().empty());
}

TEST_F(PreferencesFile, FlushLeavesOnlyTheFile) {
    Preferences prefs(path);
    prefs.SetInt("n", 1);
    ASSERT_TRUE(prefs.Flush());
    // The second save has an existing file to replace, where the first had none.
    prefs.SetInt("n", 2);
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(dir.Entries(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferencesFile, FlushCreatesMissingDirectories) {
    const auto deep = dir / "a" / "b" / "c" / "prefs.json";
    Preferences written(deep);
    written.SetInt("n", 5);
    ASSERT_TRUE(written.Flush());
    EXPECT_EQ(Preferences(deep).GetInt("n", 0), 5);
}

// A regular file stands where a folder is needed, so the save cannot succeed. Once it is removed,
// the same store saves 5 without another SetInt, which shows that the failed flush lost nothing.
TEST_F(PreferencesFile, FailedFlushIsReportedAndKeepsTheValues) {
    WriteText(dir / "blocker", "a file where the directory should be");
    const auto blocked = dir / "blocker" / "prefs.json";
    Preferences prefs(blocked);
    prefs.SetInt("n", 5);
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(prefs.Flush());
        EXPECT_TRUE(HasErrorContaining(log, "Failed to save preferences to " + blocked.string()));
    }
    std::filesystem::remove(dir / "blocker");
    ASSERT_TRUE(prefs.Flush());
    EXPECT_EQ(Preferences(blocked).GetInt("n", 0), 5);
}

TEST_F(PreferencesFile, FlushChangesWritesOnlyChangesAndRetriesAFailureOnlyAfterAnother) {
    Preferences prefs(path);
    // The count is static and may include earlier saves of this process, so only the difference
    // matters. Of the three FlushChanges calls before the comparison, only the middle one has
    // something to write, hence before + 1.
    const uint64_t before = engine::DurableFile::Replacements();
    EXPECT_TRUE(prefs.FlushChanges());  // nothing yet
    prefs.SetInt("n", 1);
    prefs.SetFloat("zero", 0.0f);
    EXPECT_TRUE(prefs.FlushChanges());
    prefs.SetInt("n", 1);
    prefs.DeleteKey("missing");
    EXPECT_TRUE(prefs.FlushChanges());
    EXPECT_EQ(engine::DurableFile::Replacements(), before + 1);
    prefs.SetFloat("zero", -0.0f);  // another value, though it compares equal
    EXPECT_TRUE(prefs.HasUnsavedChanges());

    std::filesystem::remove(path);
    std::filesystem::create_directories(path / "occupied");  // rename cannot replace it
    {
        testing_support::LogCapture log;
        EXPECT_FALSE(prefs.FlushChanges());
        // No value has changed since the failure, so this call still answers false but logs no
        // second error.
        EXPECT_FALSE(prefs.FlushChanges());
        EXPECT_EQ(log.lines.size(), 1u);  // one error, not one per frame
    }
    EXPECT_TRUE(prefs.HasUnsavedChanges());
    std::filesystem::remove_all(path);
    // A new change is what allows another attempt. That save also carries the -0.0f left over from
    // the failed one, as the last line checks.
    prefs.SetInt("n", 2);
    EXPECT_TRUE(prefs.FlushChanges());
    EXPECT_FALSE(prefs.HasUnsavedChanges());
    EXPECT_TRUE(std::signbit(Preferences(path).GetFloat("zero", 1.0f)));
}

TEST_F(PreferencesFile, FailedRenameLeavesNoTemporaryFile) {
    Preferences prefs(path);
    // Made after the store is opened, so that opening finds no file and only the save meets the
    // directory.
    std::filesystem::create_directories(path / "occupied");  // rename cannot replace it
    prefs.SetInt("n", 1);
    testing_support::LogCapture log;
    EXPECT_FALSE(prefs.Flush());
    EXPECT_TRUE(HasErrorContaining(log, path.string()));
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        EXPECT_FALSE(engine::DurableFile::IsTemporaryOf(path, entry.path())) << entry.path();
}

TEST(Preferences, InMemoryStoreNeverWrites) {
    Preferences prefs;
    EXPECT_FALSE(prefs.IsPersistent());
    EXPECT_TRUE(prefs.Path().empty());
    prefs.SetInt("n", 1);
    // With nowhere to write, a flush counts as success, so callers need no special case for a
    // store in memory.
    EXPECT_TRUE(prefs.Flush());
    EXPECT_EQ(prefs.GetInt("n", 0), 1);
}

}  // namespace
