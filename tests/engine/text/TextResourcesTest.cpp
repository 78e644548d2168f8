/*
 * Checks loading text assets by a path without its extension, relative to a resource root. The
 * fixture points the shared root at a temporary directory and puts the old one back afterwards.
 * Results are told apart by status: found, missing, or present but unreadable.
 */
#include "engine/text/TextResources.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Resources.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using engine::TextResources;
using Status = engine::TextResources::Status;

class TextResourcesTest : public ::testing::Test {
protected:
    // The old root is saved in the initialiser list, before the body replaces it.
    TextResourcesTest() : previousRoot_(engine::Resources::Root()) {
        engine::Resources::SetRoot(dir.Path());
        std::filesystem::create_directories(dir / "Localization");
    }
    // This body runs before dir is destroyed, so the shared root never names a directory that has
    // been removed.
    ~TextResourcesTest() override { engine::Resources::SetRoot(previousRoot_); }

    void Write(const std::string& relative, const std::string& text) {
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a test loads it.
        std::ofstream(dir / relative, std::ios::binary) << text;
    }

    storage_testing::TempDir dir;

private:
    std::filesystem::path previousRoot_;
};

TEST_F(TextResourcesTest, FindsTheFileByPathWithoutItsExtension) {
    Write("Localization/localizedText_en.json", "{\"items\": []}");
    Write("Localization/notes.txt", "plain");
    Write("Localization/bare", "bare");
    struct Case {
        const char* path;
        const char* text;
        const char* file;
    };
    // The last case has no extension on disk at all, so the bare name itself must match too.
    const Case cases[] = {
        {"Localization/localizedText_en", "{\"items\": []}", "localizedText_en.json"},
        {"Localization/notes", "plain", "notes.txt"},
        {"Localization/bare", "bare", "bare"},
    };
    for (const Case& c : cases) {
        const TextResources::LoadResult result = TextResources::Load(c.path);
        ASSERT_EQ(result.status, Status::Ok) << c.path << ": " << result.error;
        EXPECT_EQ(result.text, c.text);
        EXPECT_EQ(result.file.filename(), c.file);
    }
}

TEST_F(TextResourcesTest, MissingFilesAndPathsOutsideTheAssetsAreNotFound) {
    // This file really exists just outside the Localization folder, so the "../secret" path is
    // refused for its form and not because nothing is there.
    Write("secret.json", "{}");
    for (const char* path :
         {"Localization/localizedText_ru", "Localization/../secret", "/etc/passwd", ""}) {
        const TextResources::LoadResult result = TextResources::Load(path);
        EXPECT_EQ(result.status, Status::Missing) << path;
        EXPECT_TRUE(result.text.empty()) << path;
        EXPECT_FALSE(result.error.empty()) << path;
    }
}

TEST_F(TextResourcesTest, AFolderInPlaceOfTheFileIsUnreadable) {
    // A folder with a matching name is reported as Unreadable and not Missing, and the result
    // still says which path was matched.
    std::filesystem::create_directories(dir / "Localization/localizedText_en.json");
    const TextResources::LoadResult result = TextResources::Load("Localization/localizedText_en");
    EXPECT_EQ(result.status, Status::Unreadable);
    EXPECT_EQ(result.file, dir / "Localization/localizedText_en.json");
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
