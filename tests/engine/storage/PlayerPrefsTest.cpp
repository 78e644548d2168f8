/*
 * Checks that the static PlayerPrefs calls act on whichever store is current: the built-in one,
 * one installed by a Scope until that Scope ends, or one handed to Use.
 */
#include "engine/storage/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/TempDir.h"

namespace {

using engine::PlayerPrefs;
using engine::Preferences;

TEST(PlayerPrefs, WithNothingInstalledItNeverTouchesDisk) {
    EXPECT_FALSE(PlayerPrefs::Current().IsPersistent());
    EXPECT_TRUE(PlayerPrefs::Save());
}

TEST(PlayerPrefs, ScopesInstallAndRestoreInOrder) {
    PlayerPrefs::Scope outer;
    PlayerPrefs::SetInt("n", 1);
    {
        PlayerPrefs::Scope inner;
        EXPECT_EQ(&PlayerPrefs::Current(), &inner.Get());
        // The inner scope has its own empty store, so the outer n = 1 is hidden here and reads 1
        // again once the inner 2 is gone.
        EXPECT_FALSE(PlayerPrefs::HasKey("n"));
        PlayerPrefs::SetInt("n", 2);
    }
    EXPECT_EQ(&PlayerPrefs::Current(), &outer.Get());
    EXPECT_EQ(PlayerPrefs::GetInt("n", 0), 1);
}

TEST(PlayerPrefs, OperationsGoToTheInstalledStore) {
    storage_testing::TempDir dir;
    auto prefs = std::make_shared<Preferences>(dir / "prefs.json");
    PlayerPrefs::Scope scope(prefs);

    PlayerPrefs::SetInt("i", 3);
    PlayerPrefs::SetFloat("f", 0.25f);
    PlayerPrefs::SetString("s", "text");
    PlayerPrefs::SetInt("gone", 1);
    PlayerPrefs::DeleteKey("gone");
    ASSERT_TRUE(PlayerPrefs::Save());

    // A second store loads from disk, so these values show that Save reached the file and not just
    // memory.
    Preferences read(dir / "prefs.json");
    EXPECT_EQ(read.GetInt("i", 0), 3);
    EXPECT_EQ(read.GetFloat("f", 0.0f), 0.25f);
    EXPECT_EQ(read.GetString("s", ""), "text");
    EXPECT_FALSE(read.HasKey("gone"));

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(prefs->HasKey("i"));
}

TEST(PlayerPrefs, UseNullGoesBackToTheBuiltInStore) {
    Preferences& builtIn = PlayerPrefs::Current();
    PlayerPrefs::Use(std::make_shared<Preferences>());
    EXPECT_NE(&PlayerPrefs::Current(), &builtIn);
    // Besides being the case under test, this keeps the installed store from staying current for
    // later tests in the process.
    PlayerPrefs::Use(nullptr);
    EXPECT_EQ(&PlayerPrefs::Current(), &builtIn);
}

}  // namespace
