/*
 * Builds a throwaway install tree in the temp folder and checks which data folder
 * Resources::LocateFrom picks for an executable in its bin folder. SetUp makes the tree, a test
 * adds the data folders it needs, and Locate searches again on each call, so a test can change the
 * disk between two calls and compare the answers. TearDown deletes the tree.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/platform/Resources.h"
#include "engine/platform/Settings.h"

namespace {

namespace fs = std::filesystem;

// A fake install tree: <root>/bin/pancake with the data in one of the places a run looks.
class ResourcesLocateTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep runs at the same time out of each other's tree.
        root_ = fs::temp_directory_path() /
                ("pancake-resources-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "bin");
    }
    void TearDown() override { fs::remove_all(root_); }

    // settingsJson must be valid JSON, as the parsed settings are dereferenced at once. The
    // executable is never created; only its path is passed.
    engine::Resources::Located Locate(const std::string& settingsJson = "{}") {
        auto settings = engine::Settings::Parse(settingsJson, "s.json");
        return engine::Resources::LocateFrom(root_ / "bin" / "pancake", *settings.settings);
    }

    fs::path root_;
};

TEST_F(ResourcesLocateTest, FindsTheFolderBesideTheExecutableInOrder) {
    // Installed data wins over a folder beside the binary, which wins over a build tree's.
    fs::create_directories(root_ / "assets");
    EXPECT_EQ(Locate().root, (root_ / "assets").lexically_normal());
    fs::create_directories(root_ / "bin" / "assets");
    EXPECT_EQ(Locate().root, (root_ / "bin" / "assets").lexically_normal());
    fs::create_directories(root_ / "share" / "pancake");
    EXPECT_EQ(Locate().root, (root_ / "share" / "pancake").lexically_normal());
}

TEST_F(ResourcesLocateTest, NoFolderIsOneClearError) {
    auto located = Locate();
    EXPECT_FALSE(located.root);
    EXPECT_NE(located.error.find("no assets folder found"), std::string::npos);
    EXPECT_NE(located.error.find((root_ / "share" / "pancake").string()), std::string::npos);
}

TEST_F(ResourcesLocateTest, TheSettingOverridesAndMustExist) {
    // The default folder exists too, so the setting has to win over it, and a missing set folder
    // has to fail instead of falling back.
    fs::create_directories(root_ / "share" / "pancake");
    fs::create_directories(root_ / "mine");
    const std::string mine = (root_ / "mine").string();
    EXPECT_EQ(Locate(R"({"assetsPath": ")" + mine + "\"}").root, fs::path(mine));
    auto missing = Locate(R"({"assetsPath": ")" + mine + "/gone\"}");
    EXPECT_FALSE(missing.root);
    EXPECT_EQ(missing.error,
              "the assets folder " + mine + "/gone (setting assetsPath) is not there");
}

}  // namespace
