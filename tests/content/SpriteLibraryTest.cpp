/*
 * Checks how sprites and their slicing data are loaded from an assets folder, and that the shipped
 * art answers the game's lookups. The first two tests build a throwaway folder, load it and
 * compare both the returned sprites and the warnings gathered in the log, so bad data has to be
 * reported while the load carries on. The last test loads the real resources into a registry
 * component and looks sprites up by key; there the log has to stay empty.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <set>

#include "base/tools/ResourceManager.h"
#include "content/SpriteLibrary.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/storage/TempDir.h"
#include "support/WorldFixture.h"

using content::SpriteLibrary;

namespace {

// A set drops order and duplicates, so comparing through it tells only which names were loaded.
// Order has to be checked by index.
std::set<std::string> Names(const std::vector<std::shared_ptr<engine::Sprite>>& sprites) {
    std::set<std::string> names;
    for (const auto& sprite : sprites)
        names.insert(sprite->name);
    return names;
}

class SpriteLibraryTest : public testing_support::WorldTest {};

// Sets up one case per picture: the coin is listed and good, the gift listed but unreadable, the
// hand listed without a file, and the star and flame are present but not listed.
TEST_F(SpriteLibraryTest, LoadsListedAndExtraFilesAndWarnsAboutMissingOrBrokenOnes) {
    storage_testing::TempDir assets;
    std::filesystem::create_directory(assets / "sprites");
    const auto shipped = engine::Resources::Root() / "sprites";
    std::filesystem::copy_file(shipped / "Icons-coin.png", assets / "sprites/Icons-coin.png");
    std::filesystem::copy_file(shipped / "Icons-star.png", assets / "sprites/Extra-star.png");
    std::filesystem::copy_file(shipped / "Icons-flame.png", assets / "sprites/Extra-flame.png");
    storage_testing::WriteText(assets / "sprites/Icons-gift.png", "not a picture");
    storage_testing::WriteText(assets / "sprites/sprites.json",
                               R"(["Icons-coin", "Icons-gift", "Icons-hand"])");
    // A border runs left, bottom, right, top. The star's 100 + 100 = 200 pixels across cannot fit
    // a sprite 128 wide, the flame's border is a string instead of four numbers, and the hand's is
    // well formed but has no loaded sprite to apply to.
    storage_testing::WriteText(assets / "sprites/slices.json", R"({
        "Icons-coin": {"border": [8, 16, 24, 32], "pixelsPerUnit": 200},
        "Extra-star": {"border": [100, 0, 100, 0]},
        "Extra-flame": {"border": "wide"},
        "Icons-hand": {"border": [1, 1, 1, 1]}
    })");

    const auto sprites = SpriteLibrary::Load(assets.Path());
    EXPECT_EQ(Names(sprites), (std::set<std::string>{"Icons-coin", "Extra-flame", "Extra-star"}));
    // The listed sprite has to come ahead of the extra ones: index 0 is the coin, and 1 and 2 are
    // the extras in either order.
    EXPECT_EQ(sprites[0]->texture()->width(), 128);
    EXPECT_EQ(sprites[0]->border(), engine::Vector4(8, 16, 24, 32));
    EXPECT_EQ(sprites[0]->pixelsPerUnit(), 200);
    EXPECT_EQ(sprites[0]->name, "Icons-coin");
    // A rejected border costs a sprite only its slicing; the sprite itself is still loaded.
    EXPECT_FALSE(sprites[1]->hasBorder() || sprites[2]->hasBorder());
    const auto slices = (assets / "sprites/slices.json").string();
    for (const std::string problem :
         {": Extra-star: Sprite border (100, 0, 100, 0) does not fit in the 128 x 128 sprite",
          ": Extra-flame.border: must be [left, bottom, right, top] in pixels",
          ": Icons-hand: names no sprite"})
        EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sprite slices " + slices + problem))
            << problem;
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "Sprite file " + (assets / "sprites/Icons-hand.png").string() + ": is missing"));
    // The image library's own reason follows.
    const std::string broken =
        "Sprite file " + (assets / "sprites/Icons-gift.png").string() + ": cannot be read";
    // Searching backwards from position 0 matches only at the start of the line, so any ending is
    // accepted, and the count demands exactly one such warning.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [&](const auto& line) {
                                return line.level == engine::LogLevel::Warning &&
                                       line.text.rfind(broken, 0) == 0;
                            }),
              1);
}

TEST_F(SpriteLibraryTest, AMissingListIsAWarning) {
    storage_testing::TempDir assets;
    // The folder is empty, without even a sprites subfolder, and the load still returns normally.
    EXPECT_TRUE(SpriteLibrary::Load(assets.Path()).empty());
    EXPECT_TRUE(log.Contains(
        engine::LogLevel::Warning,
        "Sprite list " + (assets / "sprites/sprites.json").string() + ": cannot be read"));
}

// Every key the screens and the store build resolves in the registry, whatever its case.
TEST_F(SpriteLibraryTest, TheShippedSpritesCoverEveryKeyTheGameAsksFor) {
    auto& registry = world.CreateObject("Resources")
                         .AddComponentWith<BaseModule::Tools::ResourceManager>(
                             [](BaseModule::Tools::ResourceManager& r) {
                                 r.spites = SpriteLibrary::Load(engine::Resources::Root());
                             });
    std::vector<std::string> keys;
    for (int n = 1; n <= 16; ++n)
        keys.push_back("Pancakes-pancake_" + std::to_string(n));
    for (int n = 1; n <= 9; ++n) {
        keys.push_back("Jars-jar " + std::to_string(n));
        keys.push_back("PLATES-TABLEWARE " + std::to_string(n));
    }
    for (int n = 1; n <= 6; ++n)
        for (const char* form : {"PanProgress-pan%d", "PanProgress-%d_1", "PanProgress-%d_2"}) {
            // The longest key, such as "PanProgress-pan6", takes 16 characters and a terminator,
            // so 32 is enough.
            char key[32];
            std::snprintf(key, sizeof key, form, n);
            keys.push_back(key);
        }
    for (int n = 1; n <= 5; ++n)
        keys.push_back("decorations-decor " + std::to_string(n));
    for (const char* icon : {"coin", "video", "check", "cross", "padlock", "shop", "hand", "flame",
                             "snowflake", "star", "gift"})
        keys.push_back(std::string("Icons-") + icon);
    for (const char* art : {"UI-pancake pile", "UI-locked jar", "UI-locked plate"})
        keys.push_back(art);
    // That makes 16 + 18 + 18 + 5 + 11 + 3 = 71 keys. A failed expectation does not end the loop,
    // so one run names every key that is missing.
    for (const auto& key : keys)
        EXPECT_TRUE(registry.GetSprite(key)) << key;
    // Panels and buttons are drawn at many sizes, so they are sliced.
    for (const char* sliced : {"UI-panel", "UI-card", "UI-page", "UI-item", "UI-tab", "UI-ribbon",
                               "UI-hint pill", "Buttons-primary", "Buttons-secondary"})
        if (const auto sprite = registry.GetSprite(sliced)) {
            EXPECT_TRUE(sprite->hasBorder()) << sliced;
        }
    // The message is evaluated only when the check fails, so front() is not reached on an empty
    // log.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

}  // namespace
