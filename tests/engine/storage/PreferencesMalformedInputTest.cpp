#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/storage/PreferencesCodec.h"
#include "support/SmallStack.h"

namespace {

using engine::PreferencesCodec;

struct MalformedCase {
    const char* name;
    std::string text;

    friend void PrintTo(const MalformedCase& c, std::ostream* out) { *out << c.text; }
};

class PreferencesMalformedInput : public testing::TestWithParam<MalformedCase> {};

// Whatever is wrong with the text, the caller hears it as a FormatError, never as the JSON
// library's own exception.
TEST_P(PreferencesMalformedInput, IsAFormatError) {
    EXPECT_THROW(PreferencesCodec::Decode(GetParam().text), PreferencesCodec::FormatError);
}

// Numbers past the range of a double make the JSON reader throw out_of_range, not a parse
// error, wherever they stand in the file.
INSTANTIATE_TEST_SUITE_P(
    Cases, PreferencesMalformedInput,
    testing::Values(MalformedCase{"HugeNumberAlone", "1e616"},
                    MalformedCase{"HugeVersion", R"({"version":1e400})"},
                    MalformedCase{"HugeFloat", R"({"version":1,"floats":{"f":1e400}})"},
                    MalformedCase{"HugeNegativeInt", R"({"version":1,"ints":{"n":-1e400}})"},
                    MalformedCase{"HugeNumberInIgnoredMember",
                                  R"({"version":1,"comment":[1e400]})"}),
    [](const testing::TestParamInfo<MalformedCase>& info) { return info.param.name; });

// A damaged file may hold any depth of nesting; describing a bad version must not walk it
// recursively, or the game dies at every start on the same file.
TEST(PreferencesMalformedDepth, DeeplyNestedVersionIsAFormatError) {
    const std::string depth(100000, '[');
    const std::string text = R"({"version":)" + depth + std::string(depth.size(), ']') + "}";
    testing_support::ExpectOnSmallStack([&] {
        try {
            PreferencesCodec::Decode(text);
        } catch (const PreferencesCodec::FormatError&) {
            return true;
        }
        return false;
    });
}

}  // namespace
