#include <gtest/gtest.h>

#include <stdlib.h>

#include <optional>
#include <string>

#include "engine/storage/Preferences.h"

namespace {

// Sets an environment variable (or removes it) and puts the old value back afterwards.
class EnvironmentVariable {
public:
    EnvironmentVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name))
            old_ = old;
        Apply(value);
    }
    ~EnvironmentVariable() { Apply(old_); }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    void Apply(const std::optional<std::string>& value) {
        if (value)
            ::setenv(name_, value->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

struct PathCase {
    const char* name;
    std::optional<std::string> dataHome;
    std::string expected;
};

class DefaultPath : public testing::TestWithParam<PathCase> {};

TEST_P(DefaultPath, FollowsTheDataDirectoryRules) {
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
