/*
 * Feeds ConfigLoader the shipped configs, a complete pair written by hand, and a table of broken
 * ones, and checks the values or the error text that come back. The hand-written cases each get
 * their own temporary assets folder with a config subfolder, the layout the loader expects under
 * the root it is given. Errors are compared whole, path included, so rewording a message in the
 * loader means editing the table here too.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "content/ConfigLoader.h"
#include "engine/platform/Resources.h"
#include "engine/storage/TempDir.h"

using content::ConfigLoader;

namespace {

// Only signs are checked, so the game's balance can be retuned without touching this test.
TEST(ConfigLoader, TheShippedConfigsLoad) {
    auto game = ConfigLoader::LoadGameConfig(engine::Resources::Root());
    ASSERT_TRUE(game) << game.error();
    EXPECT_GT(game.value().bakeDuration, 0.0f);
    EXPECT_GT(game.value().servePancakesCount, 0);
    EXPECT_GT(game.value().rewardCoins, 0);
    auto store = ConfigLoader::LoadStoreConfig(engine::Resources::Root());
    ASSERT_TRUE(store) << store.error();
}

TEST(ConfigLoader, ReadsEveryField) {
    storage_testing::TempDir assets;
    std::filesystem::create_directory(assets / "config");
    // The four numbers differ from one another, so two fields read into each other's place would
    // show. The extra "note" key must be ignored, not refused.
    storage_testing::WriteText(assets / "config/GameConfig.json",
                               R"({"bakeDuration": 1.5, "servePancakesCount": 4,
                                   "rewardCoins": 45, "decreaseCoins": 15, "note": "ignored"})");
    storage_testing::WriteText(assets / "config/StoreConfig.json",
                               R"({"unlockJarCost": 120, "unlockPlateCost": 80})");
    auto game = ConfigLoader::LoadGameConfig(assets.Path());
    ASSERT_TRUE(game) << game.error();
    EXPECT_FLOAT_EQ(game.value().bakeDuration, 1.5f);
    EXPECT_EQ(game.value().servePancakesCount, 4);
    EXPECT_EQ(game.value().rewardCoins, 45);
    EXPECT_EQ(game.value().decreaseCoins, 15);
    auto store = ConfigLoader::LoadStoreConfig(assets.Path());
    ASSERT_TRUE(store) << store.error();
    EXPECT_EQ(store.value().unlockJarCost, 120);
    EXPECT_EQ(store.value().unlockPlateCost, 80);
}

// One broken config and the complaint it must cause. The name becomes the test's suffix, so gtest
// needs it unique and made of letters and digits.
struct BadConfig {
    const char* name;
    const char* file;  // under config/, or nullptr for no file at all
    const char* text;
    const char* message;  // after "<assets>/config/"
};

class ConfigLoaderErrors : public ::testing::TestWithParam<BadConfig> {};

TEST_P(ConfigLoaderErrors, NameTheFileAndTheField) {
    const BadConfig& bad = GetParam();
    storage_testing::TempDir assets;
    std::filesystem::create_directory(assets / "config");
    // A null text leaves the config folder empty, which is how the Missing case is made.
    if (bad.text)
        storage_testing::WriteText(assets / (std::string("config/") + bad.file), bad.text);
    const std::string error = std::string(bad.file) == "GameConfig.json"
                                  ? ConfigLoader::LoadGameConfig(assets.Path()).error()
                                  : ConfigLoader::LoadStoreConfig(assets.Path()).error();
    EXPECT_EQ(error, (assets.Path() / "config").string() + "/" + bad.message);
}

// A config may break off after the field under test: NegativeTime holds only bakeDuration, yet its
// range is reported and not the missing fields, so each field is fully checked before the next is
// read. AwardBelowZero has 10 against a third of 20, about 6.7, and fails, while 15 of 45 in
// ReadsEveryField is exactly a third and passes. HugePrice does not fit in 32 bits, so its range
// must be checked before it is narrowed to an int.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConfigLoaderErrors,
    ::testing::Values(
        BadConfig{"Missing", "GameConfig.json", nullptr, "GameConfig.json: cannot be read"},
        BadConfig{"NotJson", "GameConfig.json", "{\"bakeDuration\": 2,",
                  "GameConfig.json: is not valid JSON"},
        BadConfig{"NotAnObject", "StoreConfig.json", "[1, 2]",
                  "StoreConfig.json: must be an object of settings"},
        BadConfig{"MissingField", "GameConfig.json",
                  R"({"servePancakesCount": 3, "rewardCoins": 30, "decreaseCoins": 10})",
                  "GameConfig.json: bakeDuration: is missing"},
        BadConfig{"WrongKind", "GameConfig.json",
                  R"({"bakeDuration": "2", "servePancakesCount": 3})",
                  "GameConfig.json: bakeDuration: must be a number"},
        BadConfig{"Fraction", "GameConfig.json",
                  R"({"bakeDuration": 2, "servePancakesCount": 2.5})",
                  "GameConfig.json: servePancakesCount: must be a whole number"},
        BadConfig{"NegativeTime", "GameConfig.json", R"({"bakeDuration": -1})",
                  "GameConfig.json: bakeDuration: must be seconds from 0 to 600"},
        BadConfig{"TooManyCopies", "GameConfig.json",
                  R"({"bakeDuration": 2, "servePancakesCount": 50})",
                  "GameConfig.json: servePancakesCount: must be from 0 to 10"},
        BadConfig{"AwardBelowZero", "GameConfig.json",
                  R"({"bakeDuration": 2, "servePancakesCount": 3, "rewardCoins": 20,
                      "decreaseCoins": 10})",
                  "GameConfig.json: decreaseCoins: must be at most a third of rewardCoins"},
        BadConfig{"MissingPrice", "StoreConfig.json", R"({"unlockJarCost": 250})",
                  "StoreConfig.json: unlockPlateCost: is missing"},
        BadConfig{"FreeUnlock", "StoreConfig.json",
                  R"({"unlockJarCost": 0, "unlockPlateCost": 200})",
                  "StoreConfig.json: unlockJarCost: must be from 1 to 1000000"},
        BadConfig{"HugePrice", "StoreConfig.json",
                  R"({"unlockJarCost": 99999999999, "unlockPlateCost": 200})",
                  "StoreConfig.json: unlockJarCost: must be from 1 to 1000000"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
