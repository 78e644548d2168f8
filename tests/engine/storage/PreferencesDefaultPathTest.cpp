/*
 * Checks the path that Preferences::DefaultPath() derives from the HOME and XDG_DATA_HOME
 * environment variables, by running one test body over a table of settings.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/storage/Preferences.h"
#include "support/EnvironmentVariable.h"
#include "support/Platform.h"

namespace {

using testing_support::EnvironmentVariable;

struct PathCase {
    const char* name;
    // nullopt stands for an unset variable, which the table keeps apart from one set to an empty
    // string.
    std::optional<std::string> dataHome;
    std::string expected;
};

class DefaultPath : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsTheDataDirectoryRules) {
    SKIP_ON_THE_WEB("XDG folders: its data folder is the page's own");
    // HOME is pinned so the fallback has a known answer: a relative "data" is passed over and the
    // path starts at /home/cook/.local/share.
    EnvironmentVariable home("HOME", "/home/cook");
    EnvironmentVariable dataHome("XDG_DATA_HOME", GetParam().dataHome);
    EXPECT_EQ(engine::Preferences::DefaultPath(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DefaultPath,
    testing::Values(
        PathCase{"DataHomeSet", "/data", "/data/pancake/prefs.json"},
        PathCase{"DataHomeUnset", std::nullopt, "/home/cook/.local/share/pancake/prefs.json"},
        PathCase{"DataHomeEmpty", "", "/home/cook/.local/share/pancake/prefs.json"},
        PathCase{"DataHomeRelative", "data", "/home/cook/.local/share/pancake/prefs.json"}),
    [](const testing::TestParamInfo<PathCase>& info) { return info.param.name; });

}  // namespace
