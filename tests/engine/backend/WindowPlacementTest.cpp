/*
 * Checks that a window's place and fullscreen state survive being saved and loaded, and that a bad
 * file is refused with one warning. Most tests write a file under a temporary folder, through Save
 * or by hand, and read it back with Load, which yields nothing when there is no usable placement.
 * A log capture tells a missing file, which is silent, from a damaged one. The last test checks
 * where the file lives for different environments.
 */
#include "engine/backend/WindowPlacement.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <fstream>

#include "support/EnvironmentVariable.h"
#include "support/LogCapture.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using engine::backend::WindowPlacement;
using testing_support::EnvironmentVariable;

class WindowPlacementTest : public testing::Test {
protected:
    // The folder must already exist, as a stream does not create it. The stream is a temporary, so
    // the file is closed and complete before the path is returned.
    std::filesystem::path File(const std::string& contents) {
        std::ofstream(path) << contents;
        return path;
    }

    storage_testing::TempDir dir;
    // Uses `dir`, so it has to be declared after it.
    std::filesystem::path path = dir.Path() / "pancake" / "window.json";
    testing_support::LogCapture log;
};

TEST_F(WindowPlacementTest, AFramedWindowReopensWhereItWasLeft) {
    // A desktop that frames its windows as X11 does: a window opened at a corner has its frame
    // there and its content inside the frame, which is the place SDL reports.
    const engine::backend::WindowBorders frame{.top = 37, .left = 4, .bottom = 4, .right = 4};
    engine::backend::WindowGeometry asked{200, 100, 480, 854};
    // Runs more than once because an uncorrected frame would add up: x would drift from 200 to
    // 204, 208 and 212.
    for (int run = 1; run <= 3; ++run) {
        // With the corner at 200, 100 the content lies at 204, 137. ReopeningGeometry has to take
        // the frame off again.
        const engine::backend::WindowGeometry content{asked.x + frame.left, asked.y + frame.top,
                                                      asked.width, asked.height};
        std::string error;
        ASSERT_TRUE(
            (WindowPlacement{engine::backend::ReopeningGeometry(content, frame), false}.Save(
                path, error)))
            << error;
        const auto loaded = WindowPlacement::Load(path);
        ASSERT_TRUE(loaded);
        asked = loaded->geometry;
        EXPECT_EQ(asked.x, 200) << "run " << run;
        EXPECT_EQ(asked.y, 100) << "run " << run;
        EXPECT_EQ(asked.height, 854) << "run " << run;
    }
}

TEST_F(WindowPlacementTest, KeepsGeometryAndFullscreenAcrossRuns) {
    // A negative x is a valid place, for a window partly off the left edge. Nothing here creates
    // the parent folder, so Save has to.
    const WindowPlacement saved{{-40, 30, 480, 854}, true};
    std::string error;
    ASSERT_TRUE(saved.Save(path, error)) << error;
    const auto loaded = WindowPlacement::Load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->geometry.x, -40);
    EXPECT_EQ(loaded->geometry.y, 30);
    EXPECT_EQ(loaded->geometry.width, 480);
    EXPECT_EQ(loaded->geometry.height, 854);
    EXPECT_TRUE(loaded->fullscreen);
}

TEST_F(WindowPlacementTest, NoFileYetIsQuiet) {
    EXPECT_FALSE(WindowPlacement::Load(path));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(WindowPlacementTest, DamagedOrImplausibleFilesAreReportedAndIgnored) {
    std::filesystem::create_directories(path.parent_path());
    // In turn: broken JSON, an array instead of an object, a missing height, a width too small, a
    // height too large and a string for a number.
    for (const char* contents : {"{not json", "[1, 2]", R"({"x": 0, "y": 0, "width": 480})",
                                 R"({"x": 0, "y": 0, "width": 20, "height": 854})",
                                 R"({"x": 0, "y": 0, "width": 480, "height": 99999999999})",
                                 R"({"x": "0", "y": 0, "width": 480, "height": 854})"}) {
        // Cleared for each file, so that the count of one below belongs to this file alone.
        log.Clear();
        EXPECT_FALSE(WindowPlacement::Load(File(contents))) << contents;
        ASSERT_EQ(log.lines.size(), 1u) << contents;
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        EXPECT_TRUE(log.lines[0].text.ends_with("; the window opens at its default place"))
            << log.lines[0].text;
    }
}

TEST_F(WindowPlacementTest, ANumberPastItsRangeIsRefusedNamingTheFieldNotWrappedIntoIt) {
    std::filesystem::create_directories(path.parent_path());
    struct Case {
        const char* contents;
        const char* field;
    };
    // Cut to 32 bits these would look plausible: the first x becomes -1, the y becomes 0, and the
    // width, 4294967296 + 480, becomes 480. The last height has a whole value but is written as a
    // fraction, which is refused too.
    for (const Case& c :
         {Case{R"({"x": 18446744073709551615, "y": 0, "width": 480, "height": 854})", "x"},
          Case{R"({"x": 0, "y": -9223372036854775808, "width": 480, "height": 854})", "y"},
          Case{R"({"x": 0, "y": 0, "width": 4294967776, "height": 854})", "width"},
          Case{R"({"x": 0, "y": 0, "width": 480, "height": 854.0})", "height"}}) {
        log.Clear();
        EXPECT_FALSE(WindowPlacement::Load(File(c.contents))) << c.contents;
        ASSERT_EQ(log.lines.size(), 1u) << c.contents;
        EXPECT_NE(log.lines[0].text.find(path.string() + " has no " + c.field +
                                         " that is a whole number from "),
                  std::string::npos)
            << log.lines[0].text;
    }
}

TEST_F(WindowPlacementTest, LivesInTheUsersConfigFolder) {
    {
        // An absolute XDG_CONFIG_HOME is used as it stands, without .config added.
        EnvironmentVariable config("XDG_CONFIG_HOME", "/tmp/cfg");
        EXPECT_EQ(WindowPlacement::DefaultPath(), "/tmp/cfg/pancake/window.json");
    }
    EnvironmentVariable config("XDG_CONFIG_HOME", std::nullopt);
    {
        EnvironmentVariable home("HOME", "/home/cook");
        EXPECT_EQ(WindowPlacement::DefaultPath(), "/home/cook/.config/pancake/window.json");
    }
    // A relative value breaks the base directory rules and is ignored.
    EnvironmentVariable relative("XDG_CONFIG_HOME", "cfg");
    // With HOME unset as well, the only source left is the home folder in the user's account
    // entry.
    EnvironmentVariable home("HOME", std::nullopt);
    const passwd* user = ::getpwuid(::getuid());
    // getpwuid returns null for a user without an entry, so this comes before pw_dir is read.
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(WindowPlacement::DefaultPath(),
              std::filesystem::path(user->pw_dir) / ".config/pancake/window.json");
}

}  // namespace
