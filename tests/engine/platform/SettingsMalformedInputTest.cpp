#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/Settings.h"
#include "support/SmallStack.h"

namespace {

using engine::Settings;

// A settings file nested a hundred thousand levels deep (200 KB) is refused or read, and what
// was read can be copied the way the start-up copies it; nothing on the way may recurse over
// the depth (in a child process here, so that the overflow fails this test only).
TEST(SettingsMalformedInput, DeeplyNestedValueDoesNotOverflowTheStack) {
    const std::string depth(100000, '[');
    const std::string text = R"({"a":)" + depth + std::string(depth.size(), ']') + "}";
    EXPECT_EXIT(
        {
            bool answered = false;
            testing_support::RunOnSmallStack([&] {
                Settings::LoadResult result = Settings::Parse(text, "s.json");
                if (result.settings) {
                    Settings copy;
                    copy = *result.settings;
                    answered = copy.Has("a");
                } else {
                    answered = !result.error.empty();
                }
            });
            std::_Exit(answered ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
