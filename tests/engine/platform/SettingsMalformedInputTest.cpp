#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Settings.h"
#include "support/SmallStack.h"

namespace {

using engine::Settings;

// A settings file nested a hundred thousand levels deep (200 KB) is refused or read, and what
// was read can be copied the way the start-up copies it; nothing on the way may recurse over
// the depth.
TEST(SettingsMalformedInput, DeeplyNestedValueDoesNotOverflowTheStack) {
    const std::string depth(100000, '[');
    const std::string text = R"({"a":)" + depth + std::string(depth.size(), ']') + "}";
    testing_support::ExpectOnSmallStack([&] {
        Settings::LoadResult result = Settings::Parse(text, "s.json");
        if (!result.settings)
            return !result.error.empty();
        Settings copy;
        copy = *result.settings;
        return copy.Has("a");
    });
}

}  // namespace
