/*
 * Checks the typed settings layer over PlayerPrefs: how values are encoded, what missing or
 * malformed entries read as, which changes raise events and when data reaches the disk. The first
 * fixture gives each test its own store and captures the log, and tests compare what Storage
 * returns with the raw entry behind it. The second fixture backs the store with a file and ties
 * saving to the world's frames, so a write is visible in memory at once but on disk after a step,
 * an explicit save or the end of the store.
 */
#include "profile/Storage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/DurableFile.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferencesFrameSave.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"

namespace {

using BaseModule::Tools::Storage;
using engine::LogLevel;
using engine::PlayerPrefs;
using engine::Preferences;

// Logged when a stored list cannot be read. The tests use it to tell a failed parse from a list
// that is missing.
constexpr const char* kParseProblem = "Problem with parse int array";

class StorageTest : public testing::Test {
protected:
    PlayerPrefs::Scope prefs;
    testing_support::LogCapture log;
};

// --- Int arrays -------------------------------------------------------------------------

struct EncodeCase {
    // Becomes part of the test's name, so it may hold just letters, digits and underscores.
    const char* name;
    std::vector<int> values;
    std::string text;
};

class ArrayEncoding : public StorageTest, public testing::WithParamInterface<EncodeCase> {};

TEST_P(ArrayEncoding, StoresNumbersJoinedBySingleSpaces) {
    Storage::SetArray("list", GetParam().values);
    // The fallback text differs from an empty string, so the Empty row proves that the key was
    // written and not skipped.
    EXPECT_EQ(PlayerPrefs::GetString("list", "<missing>"), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Cases, ArrayEncoding,
                         testing::Values(EncodeCase{"Empty", {}, ""}, EncodeCase{"One", {1}, "1"},
                                         EncodeCase{"Three", {1, 3, 4}, "1 3 4"},
                                         EncodeCase{"IntLimits",
                                                    {-1, 0, std::numeric_limits<int>::max(),
                                                     std::numeric_limits<int>::min()},
                                                    "-1 0 2147483647 -2147483648"},
                                         EncodeCase{"Repeats", {0, 1, 1}, "0 1 1"}),
                         [](const auto& info) { return info.param.name; });

// One stored text and what reading it gives. A failed parse yields an empty list, never the
// numbers read before the bad piece.
struct DecodeCase {
    const char* name;
    std::string text;
    std::vector<int> values;  // empty together with parses == false: the log line
    bool parses;
};

class ArrayDecoding : public StorageTest, public testing::WithParamInterface<DecodeCase> {};

TEST_P(ArrayDecoding, ParsesEveryPieceOrNothing) {
    PlayerPrefs::SetString("list", GetParam().text);
    // The default {7} is not the expected result of any row, so falling back to it on a parse
    // failure would show up here.
    EXPECT_EQ(Storage::GetArray("list", {7}), GetParam().values);
    // Compares both ways: a bad text must log the line and a good one must not.
    EXPECT_EQ(log.Contains(LogLevel::Info, kParseProblem), !GetParam().parses);
    EXPECT_EQ(PlayerPrefs::GetString("list", ""), GetParam().text) << "stored text changed";
}

// Pieces are separated by exactly one space, so "1  2" holds an empty piece between the two spaces
// and fails as a whole. Tabs and line ends around a number are accepted, as in "\t1\n 2\r".
// 2147483648 is one past the largest int and fails instead of wrapping.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrayDecoding,
    testing::Values(
        DecodeCase{"Three", "1 3 4", {1, 3, 4}, true}, DecodeCase{"One", "42", {42}, true},
        DecodeCase{"SignsAndLeadingZeros", "-5 +7 007", {-5, 7, 7}, true},
        DecodeCase{"OtherWhitespace", "\t1\n 2\r", {1, 2}, true},
        DecodeCase{"IntLimits", "2147483647 -2147483648", {2147483647, -2147483648}, true},
        // An empty array reads back as a failure: its text has one empty piece.
        DecodeCase{"Empty", "", {}, false}, DecodeCase{"DoubleSpace", "1  2", {}, false},
        DecodeCase{"LeadingSpace", " 1", {}, false}, DecodeCase{"TrailingSpace", "1 ", {}, false},
        DecodeCase{"PastIntMax", "2147483648", {}, false}, DecodeCase{"Comma", "1,2", {}, false},
        DecodeCase{"Letters", "abc", {}, false}, DecodeCase{"SignAlone", "+", {}, false},
        DecodeCase{"TwoSigns", "+-1", {}, false}, DecodeCase{"SpaceAfterSign", "- 1", {}, false},
        DecodeCase{"Hex", "0x10", {}, false}, DecodeCase{"Fraction", "1.5", {}, false},
        DecodeCase{"LastPieceNotANumber", "1 2 x", {}, false}),
    [](const auto& info) { return info.param.name; });

TEST_F(StorageTest, EmptyArrayReadsBackEmptyWithTheLogLine) {
    Storage::SetArray("list", {});
    // The key exists with an empty text, so the caller gets an empty list and not its default of
    // {7}.
    EXPECT_EQ(Storage::GetArray("list", {7}), std::vector<int>{});
    EXPECT_EQ(log.Count(kParseProblem), 1);
}

TEST_F(StorageTest, MissingArrayIsTheDefaultWithoutLogLine) {
    // A missing key is the one case here that returns the default; the read neither creates the
    // key nor logs.
    EXPECT_EQ(Storage::GetArray("list", {7, 8}), (std::vector<int>{7, 8}));
    EXPECT_FALSE(PlayerPrefs::HasKey("list"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StorageTest, ArrayUnderAKeyHoldingAnIntFailsToParse) {
    // The key exists but holds no text. That counts as a failed parse, not as a missing list, so
    // the default is not used.
    PlayerPrefs::SetInt("list", 5);
    EXPECT_EQ(Storage::GetArray("list", {7}), std::vector<int>{});
    EXPECT_TRUE(log.Contains(LogLevel::Info, kParseProblem));
}

// --- Bools and flags ---------------------------------------------------------------------

struct BoolCase {
    int stored;
    bool expected;
};

class BoolDecoding : public StorageTest, public testing::WithParamInterface<BoolCase> {};

TEST_P(BoolDecoding, TrueOnlyForOne) {
    PlayerPrefs::SetInt("flag", GetParam().stored);
    // Passes the opposite of the expected value as the default, so a read that ignored the stored
    // int would fail in each row. Stored 2 expects false and is read with a default of true.
    EXPECT_EQ(Storage::GetBool("flag", !GetParam().expected), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BoolDecoding,
                         testing::Values(BoolCase{1, true}, BoolCase{0, false}, BoolCase{2, false},
                                         BoolCase{-1, false}),
                         [](const testing::TestParamInfo<BoolCase>& info) {
                             // Test names cannot contain a minus sign, so -1 is spelled
                             // StoredMinus1.
                             const int stored = info.param.stored;
                             return stored < 0 ? "StoredMinus" + std::to_string(-stored)
                                               : "Stored" + std::to_string(stored);
                         });

TEST_F(StorageTest, BoolsAreStoredAsOneAndZero) {
    Storage::SetBool("on", true);
    Storage::SetBool("off", false);
    // The fallback of -1 is neither stored form, so a write that never happened cannot pass for
    // true or false.
    EXPECT_EQ(PlayerPrefs::GetInt("on", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("off", -1), 0);
    EXPECT_TRUE(Storage::GetBool("missing", true));
    EXPECT_FALSE(Storage::GetBool("missing", false));
}

TEST_F(StorageTest, FlagsDefaultToAgreementUnsetSoundAndVibrationOn) {
    // Nothing has been written yet, so these are the answers a new player gets.
    EXPECT_FALSE(Storage::LicenseAgreementWasShown());
    EXPECT_TRUE(Storage::SoundsEnabled());
    EXPECT_TRUE(Storage::VibroEnabled());
}

TEST_F(StorageTest, FlagsUseTheirKeys) {
    Storage::SetLicenseAgreementWasShown(true);
    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    // Reads past Storage to pin the key names themselves. Renaming one would make existing
    // profiles fall back to the defaults.
    EXPECT_EQ(PlayerPrefs::GetInt("license_agreement_shown", -1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("sounds_enabled", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("vibro_enabled", -1), 0);
    EXPECT_TRUE(Storage::LicenseAgreementWasShown());
    EXPECT_FALSE(Storage::SoundsEnabled());
    EXPECT_FALSE(Storage::VibroEnabled());
}

TEST_F(StorageTest, FlagEventsCarryTheNewValueAfterItIsStored) {
    std::vector<std::string> seen;
    // The handler reads the flag back while the event is being raised. Each entry thus records the
    // value announced and the value stored at that moment, and they disagree if the event comes
    // before the write.
    auto sound = Storage::OnSoundEnableChanged.Subscribe([&](bool value) {
        seen.push_back(std::string("sound ") + (value ? "on" : "off") + " stored " +
                       (Storage::SoundsEnabled() ? "on" : "off"));
    });
    auto vibro = Storage::OnVibroEnableChanged.Subscribe([&](bool value) {
        seen.push_back(std::string("vibro ") + (value ? "on" : "off") + " stored " +
                       (Storage::VibroEnabled() ? "on" : "off"));
    });

    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    Storage::SetVibroEnabled(true);
    Storage::SetLicenseAgreementWasShown(true);  // has no event

    // Four writes give three entries, in call order: each flag raises its own event, and the
    // license flag raises none.
    EXPECT_EQ(seen, (std::vector<std::string>{"sound off stored off", "vibro off stored off",
                                              "vibro on stored on"}));
}

// --- Pass-through and flushing -----------------------------------------------------------

TEST_F(StorageTest, TypedReadsAnswerDefaultsForMissingKeys) {
    EXPECT_EQ(Storage::GetInt("x", 4), 4);
    EXPECT_EQ(Storage::GetFloat("x", 0.5f), 0.5f);
    EXPECT_EQ(Storage::GetString("x", "d"), "d");
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
}

// A store backed by a real file. The folder is declared first because the store's path lies in it,
// and members are destroyed in reverse order, so it outlives the store.
class StorageOnDisk : public testing::Test {
protected:
    // What a fresh run of the game would read.
    Preferences OnDisk() const { return Preferences(dir / "prefs.json"); }
    // A running count of file replacements, so tests compare it with a value taken beforehand and
    // not with a fixed number.
    static uint64_t Saves() { return engine::DurableFile::Replacements(); }

    storage_testing::TempDir dir;
    // Optional so that a test can end the store early and look at the file it leaves.
    std::optional<PlayerPrefs::Scope> prefs{std::in_place,
                                            std::make_shared<Preferences>(dir / "prefs.json")};
    engine::World world;
    // Saves pending changes when the world steps; without it the writes would wait for an explicit
    // save or the store's end.
    engine::PreferencesFrameSave frameSave{world};
};

TEST_F(StorageOnDisk, AFramesWritesReachDiskInOneSaveAtItsEnd) {
    const uint64_t before = Saves();
    Storage::SetInt("i", 3);
    Storage::SetFloat("f", 0.1f);
    Storage::SetString("s", "text");
    Storage::SetBool("b", true);
    Storage::SetArray("a", {1, 2});
    Storage::SetSoundsEnabled(false);
    Storage::SetVibroEnabled(false);
    Storage::SetLicenseAgreementWasShown(true);
    // A second Preferences reads the file itself, so it does not see writes that are still in
    // memory.
    EXPECT_FALSE(OnDisk().HasKey("i"));
    world.Step();
    // Eight writes above, one replacement of the file.
    EXPECT_EQ(Saves(), before + 1);
    const Preferences disk = OnDisk();
    EXPECT_EQ(disk.GetInt("i", 0), 3);
    EXPECT_EQ(disk.GetFloat("f", 0.0f), 0.1f);
    EXPECT_EQ(disk.GetString("s", ""), "text");
    EXPECT_EQ(disk.GetInt("b", 0), 1);
    EXPECT_EQ(disk.GetString("a", ""), "1 2");
    // The default is 1, so a flag missing from the file would not pass for the stored 0.
    EXPECT_EQ(disk.GetInt("sounds_enabled", 1), 0);
    EXPECT_EQ(disk.GetInt("vibro_enabled", 1), 0);
    EXPECT_EQ(disk.GetInt("license_agreement_shown", 0), 1);

    // Frames that change nothing, or write what is already there, cost no save.
    Storage::SetInt("i", 3);
    world.StepFrames(3);
    EXPECT_EQ(Saves(), before + 1);
}

TEST_F(StorageOnDisk, SaveWritesAtOnceAndLeavesTheFrameNothingToDo) {
    const uint64_t before = Saves();
    Storage::SetInt("coins", 10);
    // After this the frame has nothing left to write, so the count below rises by one and not by
    // two.
    ASSERT_TRUE(Storage::Save());
    EXPECT_EQ(OnDisk().GetInt("coins", 0), 10);
    world.Step();
    EXPECT_EQ(Saves(), before + 1);
}

TEST_F(StorageOnDisk, ClearReachesDiskWithTheFrame) {
    Storage::SetInt("old", 1);
    // Puts the key on disk first; otherwise its absence at the end would prove nothing.
    world.Step();
    Storage::Clear();
    EXPECT_FALSE(PlayerPrefs::HasKey("old"));
    // The clear has emptied the live store, but the file keeps its old content until the next
    // step.
    EXPECT_TRUE(OnDisk().HasKey("old"));
    world.Step();
    EXPECT_FALSE(OnDisk().HasKey("old"));
}

TEST_F(StorageOnDisk, WhatTheLastFrameLeftIsSavedWhenTheStoreGoesAway) {
    Storage::SetInt("late", 4);
    // No frame has run since the write. Dropping the scope releases the store, as the test keeps
    // no other pointer to it, and that is what must save the value.
    prefs.reset();
    EXPECT_EQ(OnDisk().GetInt("late", 0), 4);
}

}  // namespace
