/*
 * Checks the player's profile, a shared object whose values live in PlayerPrefs: level, coins,
 * chosen and unlocked items, and progress towards the next pan and decoration. The fixture swaps
 * in a fresh store for each test and records the change events, so a test can compare three
 * things: what the getters return, the raw stored entry, and the exact sequence of announcements.
 * A write is stored before it is announced, and compound operations such as unlocking the next pan
 * raise several events in a fixed order. Further tests cover the frame's save to disk and writes
 * whose announcements are held back.
 */
#include "profile/UserData.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/storage/PreferencesFrameSave.h"
#include "engine/storage/TempDir.h"
#include "support/LogCapture.h"

namespace {

using engine::PlayerPrefs;
using Type = UserData::Type;

// A fresh in-memory store per test and a record of every change raised.
class UserDataTest : public testing::Test {
protected:
    // The profile outlives the fixture, while the handler writes into the fixture's own list. The
    // subscription is therefore a member declared after that list, so it is destroyed first.
    UserDataTest() {
        subscription = user.onChanged.Subscribe([this](Type type) { changes.push_back(type); });
    }

    // The marker tells a key that was never written from a stored empty list, which reads as an
    // empty text.
    static std::string Stored(const char* key) { return PlayerPrefs::GetString(key, "<none>"); }

    // Installed before anything is read. The profile object is shared between tests, so a fresh
    // store is what gives each test fresh values.
    PlayerPrefs::Scope prefs;
    UserData& user = UserData::Instance();
    std::vector<Type> changes;
    engine::Subscription subscription;
};

TEST_F(UserDataTest, InstanceIsOneSharedProfile) {
    EXPECT_EQ(&UserData::Instance(), &UserData::Instance());
}

TEST_F(UserDataTest, FreshProfileHasTheDefaults) {
    EXPECT_EQ(user.CurrentLevel(), 1);
    EXPECT_EQ(user.Coins(), 0);
    EXPECT_EQ(user.Jar(), JarType::Jar1);
    EXPECT_EQ(user.Plate(), PlateType::Plate1);
    EXPECT_EQ(user.Pan(), PanType::Pan1);
    EXPECT_EQ(user.UnlockedJars(), std::vector<JarType>{JarType::Jar1});
    EXPECT_EQ(user.UnlockedPlates(), std::vector<PlateType>{PlateType::Plate1});
    EXPECT_EQ(user.UnlockedPans(), std::vector<PanType>{PanType::Pan1});
    // Decoration 0 is unlocked from the start, while the lists of jars, plates and pans begin at
    // 1. The first decoration to earn is therefore Decoration1, but the first pan is Pan2.
    EXPECT_EQ(user.UnlockedDecorations(), std::vector<DecorationType>{DecorationType{0}});
    EXPECT_EQ(user.NextPanProgress().Id(), PanType::Pan2);
    EXPECT_EQ(user.NextPanProgress().Progress(), 0);
    EXPECT_EQ(user.NextDecorationProgress().Id(), DecorationType::Decoration1);
    EXPECT_EQ(user.NextDecorationProgress().Progress(), 0);
    // Reading stores nothing and announces nothing.
    EXPECT_FALSE(PlayerPrefs::HasKey("current_level"));
    EXPECT_FALSE(PlayerPrefs::HasKey("unlocked_jars"));
    // The getters answer with defaults without writing them, so a profile that was just looked at
    // stays empty.
    EXPECT_TRUE(changes.empty());
}

// --- Plain writes ------------------------------------------------------------------------

struct WriteCase {
    // Used as the test's name, so letters and digits only.
    const char* name;
    std::function<void(UserData&)> write;
    const char* key;
    std::string stored;  // the int in decimal, or the array text
    // The one kind of change the write must announce.
    Type change;
};

class PropertyWrite : public UserDataTest, public testing::WithParamInterface<WriteCase> {};

TEST_P(PropertyWrite, StoresThenAnnouncesItsKind) {
    const WriteCase& c = GetParam();
    std::string storedWhenAnnounced;
    // Ints read back in decimal, arrays as their text.
    auto peek = user.onChanged.Subscribe([&](Type) {
        // Works for both kinds of entry. An int key has no text, so GetString returns its
        // fallback, which is the int in decimal: coins at -20 gives "-20". A list key returns its
        // own text. If the event came before the write, an int row would give "-999".
        storedWhenAnnounced =
            PlayerPrefs::GetString(c.key, std::to_string(PlayerPrefs::GetInt(c.key, -999)));
    });
    c.write(user);
    // Exactly one event per write, not just one of the right kind among others.
    EXPECT_EQ(changes, std::vector<Type>{c.change});
    EXPECT_EQ(storedWhenAnnounced, c.stored);
}

// Setting the id or the progress of the next decoration announces PanProgress, the same kind as
// for pans, so a listener cannot tell the two apart by the kind. Coins may go negative, and an
// empty list of pans is stored as an empty text, not removed.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyWrite,
    testing::Values(
        WriteCase{"CurrentLevel", [](UserData& u) { u.SetCurrentLevel(7); }, "current_level", "7",
                  Type::CurrentLevel},
        WriteCase{"NegativeCoins", [](UserData& u) { u.SetCoins(-20); }, "coins", "-20",
                  Type::Coins},
        WriteCase{"Jar", [](UserData& u) { u.SetJar(JarType::Jar5); }, "jar", "5", Type::Jar},
        WriteCase{"Plate", [](UserData& u) { u.SetPlate(PlateType::Plate9); }, "plate", "9",
                  Type::Plate},
        WriteCase{"Pan", [](UserData& u) { u.SetPan(PanType::Pan4); }, "pan", "4", Type::Pan},
        WriteCase{"UnlockedJars",
                  [](UserData& u) {
                      u.SetUnlockedJars({JarType::Jar1, JarType::Jar3});
                  },
                  "unlocked_jars", "1 3", Type::UnlockJar},
        WriteCase{"UnlockedPlates", [](UserData& u) { u.SetUnlockedPlates({PlateType::Plate2}); },
                  "unlocked_plate", "2", Type::UnlockPlate},
        WriteCase{"NoUnlockedPans", [](UserData& u) { u.SetUnlockedPans({}); }, "unlocked_pans", "",
                  Type::UnlockPan},
        WriteCase{"UnlockedDecorations",
                  [](UserData& u) {
                      // Decoration 0 has to be passed along with the new one, as the setter
                      // replaces the whole list.
                      u.SetUnlockedDecorations({DecorationType{0}, DecorationType::Decoration2});
                  },
                  "unlocked_decorations", "0 2", Type::UnlockDecoration},
        WriteCase{"NextPanId", [](UserData& u) { u.NextPanProgress().SetId(PanType::Pan6); },
                  "next_pan_id", "6", Type::PanProgress},
        WriteCase{"NextPanProgress", [](UserData& u) { u.NextPanProgress().SetProgress(40); },
                  "next_pan_progress", "40", Type::PanProgress},
        WriteCase{
            "NextDecorationId",
            [](UserData& u) { u.NextDecorationProgress().SetId(DecorationType::Decoration3); },
            "next_decor_id", "3", Type::PanProgress},
        WriteCase{"NextDecorationProgress",
                  [](UserData& u) { u.NextDecorationProgress().SetProgress(99); },
                  "next_decor_progress", "99", Type::PanProgress}),
    [](const testing::TestParamInfo<WriteCase>& info) { return info.param.name; });

// A progress value as written and as it must be stored; values outside 0 to 100 are pulled to the
// nearer end.
struct ClampCase {
    int written;
    int stored;
};

class ProgressClamp : public UserDataTest, public testing::WithParamInterface<ClampCase> {};

TEST_P(ProgressClamp, KeepsProgressWithinZeroToHundred) {
    // Both trackers must clamp alike: 150 is stored as 100 and -5 as 0.
    user.NextPanProgress().SetProgress(GetParam().written);
    user.NextDecorationProgress().SetProgress(GetParam().written);
    // The fallback of -1 lies outside the allowed range, so a missing entry cannot pass for a
    // stored 0.
    EXPECT_EQ(PlayerPrefs::GetInt("next_pan_progress", -1), GetParam().stored);
    EXPECT_EQ(PlayerPrefs::GetInt("next_decor_progress", -1), GetParam().stored);
    // One event per tracker even in the row that writes 0, where a fresh profile already reads 0:
    // a write announces without comparing values.
    EXPECT_EQ(changes, (std::vector<Type>{Type::PanProgress, Type::PanProgress}));
}

INSTANTIATE_TEST_SUITE_P(Cases, ProgressClamp,
                         testing::Values(ClampCase{150, 100}, ClampCase{-5, 0}, ClampCase{0, 0},
                                         ClampCase{100, 100}, ClampCase{55, 55}),
                         [](const testing::TestParamInfo<ClampCase>& info) {
                             // Minus signs are not allowed in test names, so -5 becomes
                             // WrittenMinus5.
                             const int written = info.param.written;
                             return written < 0 ? "WrittenMinus" + std::to_string(-written)
                                                : "Written" + std::to_string(written);
                         });

TEST_F(UserDataTest, UnparsableListReadsEmptyWithTheLogLine) {
    testing_support::LogCapture log;
    // Two spaces leave an empty piece between the numbers, which makes the whole list unreadable.
    PlayerPrefs::SetString("unlocked_decorations", "0  1");
    // An unreadable list is empty; it does not fall back to the default with decoration 0 in it.
    // Decorations then count as locked, as the last check shows.
    EXPECT_TRUE(user.UnlockedDecorations().empty());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Problem with parse int array"));
    EXPECT_TRUE(user.HasLockedDecoration());
}

// --- Store unlocks -----------------------------------------------------------------------

TEST_F(UserDataTest, UnlockJarSelectsAndAppendsIt) {
    user.UnlockJar(JarType::Jar4);
    EXPECT_EQ(user.Jar(), JarType::Jar4);
    // The default list, which was never stored, is written out along with the new jar: Jar1 by
    // default, then Jar4.
    EXPECT_EQ(Stored("unlocked_jars"), "1 4");
    // The jar is selected first and added to the list second. Listeners to the first event
    // therefore see the new jar chosen before its unlock is announced.
    EXPECT_EQ(changes, (std::vector<Type>{Type::Jar, Type::UnlockJar}));
}

TEST_F(UserDataTest, UnlockJarTwiceAppendsTwice) {
    user.UnlockJar(JarType::Jar1);
    // Jar1 is in the default list already. Nothing filters duplicates, so code that reads the list
    // must cope with repeats.
    EXPECT_EQ(Stored("unlocked_jars"), "1 1");
}

TEST_F(UserDataTest, UnlockPlateSelectsAndAppendsIt) {
    user.UnlockPlate(PlateType::Plate3);
    EXPECT_EQ(user.Plate(), PlateType::Plate3);
    // The key is singular here, unlike those of the other lists, and has to stay so for stored
    // profiles to be found.
    EXPECT_EQ(Stored("unlocked_plate"), "1 3");
    EXPECT_EQ(changes, (std::vector<Type>{Type::Plate, Type::UnlockPlate}));
}

// A stored list and whether something is still missing from it.
struct LockedCase {
    const char* name;
    const char* key;
    // Empty means that the key is left unset, so the default list applies.
    std::string stored;
    std::function<bool(const UserData&)> hasLocked;
    bool expected;
};

class HasLocked : public UserDataTest, public testing::WithParamInterface<LockedCase> {};

TEST_P(HasLocked, TellsWhetherAnyMemberIsMissing) {
    // Writing the empty text would test something else: a stored empty text reads as an empty
    // list, not as the default one.
    if (!GetParam().stored.empty())
        PlayerPrefs::SetString(GetParam().key, GetParam().stored);
    EXPECT_EQ(GetParam().hasLocked(user), GetParam().expected);
}

// These name the four checks so that the rows below can share them.
const auto kJars = [](const UserData& u) { return u.HasLockedJars(); };
const auto kPlates = [](const UserData& u) { return u.HasLockedPlate(); };
const auto kPans = [](const UserData& u) { return u.HasLockedPan(); };
const auto kDecorations = [](const UserData& u) { return u.HasLockedDecoration(); };

// Membership counts, not length or order. "1 2 3 4 5 6 7 8 8" has nine entries but lacks jar 9, so
// one is locked; "1 2 3 4 5 7" has six entries but lacks pan 6. The reversed list of jars is
// complete.
INSTANTIATE_TEST_SUITE_P(
    Cases, HasLocked,
    testing::Values(
        LockedCase{"JarsDefault", "unlocked_jars", "", kJars, true},
        LockedCase{"JarsAll", "unlocked_jars", "9 8 7 6 5 4 3 2 1", kJars, false},
        LockedCase{"JarsOneRepeated", "unlocked_jars", "1 2 3 4 5 6 7 8 8", kJars, true},
        LockedCase{"PlatesDefault", "unlocked_plate", "", kPlates, true},
        LockedCase{"PlatesAll", "unlocked_plate", "1 2 3 4 5 6 7 8 9", kPlates, false},
        LockedCase{"PansDefault", "unlocked_pans", "", kPans, true},
        LockedCase{"PansAll", "unlocked_pans", "1 2 3 4 5 6", kPans, false},
        LockedCase{"PansOneMissing", "unlocked_pans", "1 2 3 4 5 7", kPans, true},
        LockedCase{"DecorationsDefault", "unlocked_decorations", "", kDecorations, true},
        LockedCase{"DecorationsAll", "unlocked_decorations", "0 1 2 3 4 5", kDecorations, false},
        LockedCase{"DecorationsOneMissing", "unlocked_decorations", "0 1 2 3 4", kDecorations,
                   true}),
    [](const auto& info) { return info.param.name; });

// --- Pans --------------------------------------------------------------------------------

TEST_F(UserDataTest, UnlockNextPanSelectsItAndMovesOn) {
    user.NextPanProgress().SetProgress(100);
    // Drops the event from the setup, so the list below holds just what the unlock raises.
    changes.clear();

    user.UnlockNextPan();

    EXPECT_EQ(user.Pan(), PanType::Pan2);
    EXPECT_EQ(Stored("unlocked_pans"), "1 2");
    EXPECT_EQ(user.NextPanProgress().Id(), PanType::Pan3);
    EXPECT_EQ(user.NextPanProgress().Progress(), 0);
    // The selection comes first, then the list, then two progress events: one for the new id and
    // one for the reset to 0.
    EXPECT_EQ(changes, (std::vector<Type>{Type::Pan, Type::UnlockPan, Type::PanProgress,
                                          Type::PanProgress}));
}

TEST_F(UserDataTest, UnlockingEveryPanEndsOnTheLastOne) {
    std::vector<PanType> nextIds;
    // Pan1 is unlocked at the start, so five unlocks take pans 2 to 6.
    for (int i = 0; i < 5; ++i) {
        user.UnlockNextPan();
        nextIds.push_back(user.NextPanProgress().Id());
    }
    EXPECT_EQ(Stored("unlocked_pans"), "1 2 3 4 5 6");
    // After the fifth unlock no locked pan is left, and the next id stays on Pan6 instead of
    // running past the end.
    EXPECT_EQ(nextIds, (std::vector<PanType>{PanType::Pan3, PanType::Pan4, PanType::Pan5,
                                             PanType::Pan6, PanType::Pan6}));
    EXPECT_FALSE(user.HasLockedPan());
}

TEST_F(UserDataTest, SkipPanMovesToTheNextLockedPan) {
    user.NextPanProgress().SetProgress(100);
    changes.clear();
    user.SkipPan();
    EXPECT_EQ(user.NextPanProgress().Id(), PanType::Pan3);
    EXPECT_EQ(user.NextPanProgress().Progress(), 0);
    // Skipping moves the target without unlocking or selecting anything, so the list is still
    // unwritten.
    EXPECT_EQ(Stored("unlocked_pans"), "<none>");
    EXPECT_EQ(changes, (std::vector<Type>{Type::PanProgress, Type::PanProgress}));
}

TEST_F(UserDataTest, SkipPanKeepsTheOnlyLockedPan) {
    // Pan2 is the one locked pan and also the default next pan, so a skip has nowhere else to go.
    PlayerPrefs::SetString("unlocked_pans", "1 3 4 5 6");
    user.NextPanProgress().SetProgress(80);
    user.SkipPan();
    EXPECT_EQ(user.NextPanProgress().Id(), PanType::Pan2);
    // The progress is lost even though the target stays the same: 80 becomes 0.
    EXPECT_EQ(user.NextPanProgress().Progress(), 0);
}

// The unlocked pans as stored text, the current next pan, and the pan the search must return.
struct FirstLockedPanCase {
    const char* unlocked;
    PanType next;
    PanType expected;
};

// Names like "Unlocked1_3_Next5".
std::string FirstLockedPanName(const testing::TestParamInfo<FirstLockedPanCase>& info) {
    std::string name = std::string("Unlocked") + info.param.unlocked + "_Next" +
                       std::to_string(static_cast<int>(info.param.next));
    // The unlocked list contains spaces, which test names may not.
    for (char& c : name) {
        if (c == ' ')
            c = '_';
    }
    return name;
}

class FirstLockedPan : public UserDataTest,
                       public testing::WithParamInterface<FirstLockedPanCase> {};

TEST_P(FirstLockedPan, IsTheLowestNeitherUnlockedNorNext) {
    // Set directly in the store, past the profile's setters, so no event is recorded and the last
    // check shows that the search itself raises none.
    PlayerPrefs::SetString("unlocked_pans", GetParam().unlocked);
    PlayerPrefs::SetInt("next_pan_id", static_cast<int>(GetParam().next));
    EXPECT_EQ(user.GetFirstLockedPan(), GetParam().expected);
    EXPECT_TRUE(changes.empty());
}

// With "1 3" unlocked and Pan5 next, the result is Pan2: the search starts from the lowest pan,
// not from the next one. With "1 2 3 4 5" and Pan6 next, the sole locked pan is excluded as the
// next one, so the result falls back to that next pan. With all six unlocked it falls back in the
// same way, here to Pan2.
INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLockedPan,
    testing::Values(FirstLockedPanCase{"1", PanType::Pan2, PanType::Pan3},
                    FirstLockedPanCase{"1 4", PanType::Pan2, PanType::Pan3},
                    FirstLockedPanCase{"1 3", PanType::Pan5, PanType::Pan2},
                    FirstLockedPanCase{"1 2 3 4 5", PanType::Pan6, PanType::Pan6},
                    FirstLockedPanCase{"1 2 3 4 5 6", PanType::Pan2, PanType::Pan2}),
    FirstLockedPanName);

// --- Decorations -------------------------------------------------------------------------

TEST_F(UserDataTest, UnlockNextDecorationAppendsAndAnnouncesTwice) {
    user.NextDecorationProgress().SetProgress(100);
    changes.clear();

    user.UnlockNextDecoration();

    EXPECT_EQ(Stored("unlocked_decorations"), "0 1");
    EXPECT_EQ(user.NextDecorationProgress().Id(), DecorationType::Decoration2);
    EXPECT_EQ(user.NextDecorationProgress().Progress(), 0);
    // The unlock is announced at both ends, around the two progress events. A listener that reacts
    // to it runs twice per unlock, the second time with the next decoration already set.
    EXPECT_EQ(changes, (std::vector<Type>{Type::UnlockDecoration, Type::PanProgress,
                                          Type::PanProgress, Type::UnlockDecoration}));
}

TEST_F(UserDataTest, AfterAllDecorationsTheFirstLockedIsTheFirst) {
    for (int i = 0; i < 5; ++i)
        user.UnlockNextDecoration();
    EXPECT_EQ(Stored("unlocked_decorations"), "0 1 2 3 4 5");
    // Pans stay on the last one when nothing is locked, but decorations go back to Decoration1
    // although it is unlocked. A valid next id therefore does not mean that something is left to
    // unlock; HasLockedDecoration tells that.
    EXPECT_EQ(user.GetFirstLockedDecoration(), DecorationType::Decoration1);
    EXPECT_EQ(user.NextDecorationProgress().Id(), DecorationType::Decoration1);
    EXPECT_FALSE(user.HasLockedDecoration());
}

// The profile before a skip and the decoration it must move to.
struct SkipDecorationCase {
    const char* name;
    const char* unlocked;  // nullptr: nothing stored
    DecorationType next;
    DecorationType expected;
};

class SkipDecoration : public UserDataTest,
                       public testing::WithParamInterface<SkipDecorationCase> {};

TEST_P(SkipDecoration, MovesToTheLowestLockedAndResetsProgress) {
    // With no stored list the default applies, in which decoration 0 alone is unlocked.
    if (GetParam().unlocked)
        PlayerPrefs::SetString("unlocked_decorations", GetParam().unlocked);
    // Written straight to the store so that the two events checked below come from the skip alone.
    PlayerPrefs::SetInt("next_decor_id", static_cast<int>(GetParam().next));
    PlayerPrefs::SetInt("next_decor_progress", 100);

    user.SkipDecoration();

    EXPECT_EQ(user.NextDecorationProgress().Id(), GetParam().expected);
    EXPECT_EQ(user.NextDecorationProgress().Progress(), 0);
    // Two events come even when the id does not change, as in the rows where the skipped
    // decoration is chosen again.
    EXPECT_EQ(changes, (std::vector<Type>{Type::PanProgress, Type::PanProgress}));
}

// Unlike pans, the decoration being skipped is not excluded from the search. With "0 1" unlocked
// and Decoration2 next, the skip lands on Decoration2 again. With "0 2" unlocked and Decoration3
// next, it goes back to Decoration1, the lowest locked one.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkipDecoration,
    testing::Values(SkipDecorationCase{"NothingUnlocked", nullptr, DecorationType::Decoration1,
                                       DecorationType::Decoration1},
                    SkipDecorationCase{"SkippedIsLowestLocked", "0 1", DecorationType::Decoration2,
                                       DecorationType::Decoration2},
                    SkipDecorationCase{"LowerOneStillLocked", "0 2", DecorationType::Decoration3,
                                       DecorationType::Decoration1},
                    SkipDecorationCase{"AllUnlocked", "0 1 2 3 4 5", DecorationType::Decoration4,
                                       DecorationType::Decoration1}),
    [](const testing::TestParamInfo<SkipDecorationCase>& info) { return info.param.name; });

// Uses its own file-backed store instead of the fixture's, to follow a batch of changes through
// one frame to the disk.
TEST(UserDataOnDisk, TheFramesChangesAreOnDiskWhenItEnds) {
    storage_testing::TempDir dir;
    // Declared after the folder, so the store is gone before the folder that holds its file.
    PlayerPrefs::Scope prefs{std::make_shared<engine::Preferences>(dir / "prefs.json")};
    engine::World world;
    engine::PreferencesFrameSave frameSave(world);
    UserData& user = UserData::Instance();

    user.SetCoins(250);
    user.UnlockNextPan();
    user.UnlockNextDecoration();
    // The changes are in the live store, but the file gets them when the frame ends.
    EXPECT_FALSE(engine::Preferences(dir / "prefs.json").HasKey("coins"));
    world.Step();

    // Opened after the step, so it reads the file as a new run of the game would.
    engine::Preferences onDisk(dir / "prefs.json");
    EXPECT_EQ(onDisk.GetInt("coins", 0), 250);
    // Unlocking the next pan also selects it: Pan2 is chosen, and the next id below has moved on
    // to 3.
    EXPECT_EQ(onDisk.GetInt("pan", 0), 2);
    EXPECT_EQ(onDisk.GetString("unlocked_pans", ""), "1 2");
    EXPECT_EQ(onDisk.GetInt("next_pan_id", 0), 3);
    // The fallback of -1 proves that the reset to 0 was really written, since a missing key would
    // read as -1.
    EXPECT_EQ(onDisk.GetInt("next_pan_progress", -1), 0);
    EXPECT_EQ(onDisk.GetString("unlocked_decorations", ""), "0 1");
    EXPECT_EQ(onDisk.GetInt("next_decor_id", 0), 2);
    EXPECT_EQ(onDisk.GetInt("next_decor_progress", -1), 0);
}

// A purchase's item is written with the coins and announced later, in the order written.
TEST_F(UserDataTest, UnannouncedWritesAreStoredAndHandedBackInOrder) {
    // The callback's writes go to the store as usual, but their events are collected and returned,
    // so the caller can announce them later.
    const auto held = user.WriteUnannounced([&] { user.UnlockJar(JarType::Jar3); });
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(user.Jar(), JarType::Jar3);
    // The same two events in the same order as a plain unlock raises, so announcing them one by
    // one later looks no different to a listener.
    EXPECT_EQ(held, (std::vector<Type>{Type::Jar, Type::UnlockJar}));
    user.SetCoins(1);  // announced again once it returns
    EXPECT_EQ(changes, std::vector<Type>{Type::Coins});
}

TEST_F(UserDataTest, NoSubscriberMeansNothingRaised) {
    // Ends the subscription, so later changes no longer reach the recorded list; the coins must be
    // stored all the same.
    subscription.Reset();
    user.SetCoins(5);
    user.UnlockNextDecoration();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(user.Coins(), 5);
}

}  // namespace
