/*
 * Checks how JsonMapper fills plain structs from JSON text. A struct takes part through a Map
 * method that passes each key and the matching member to Field; the tests hand a record to
 * FromJson and then look at its members. Two kinds of bad input are kept apart: a valid object
 * with unsuitable values still succeeds and leaves defaults in place, while text that is not one
 * complete object fails with an error and changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/net/JsonMapper.h"

namespace {

using engine::JsonMapper;
using engine::JsonValue;

// The defaults are deliberately unlike zero and the empty string, so a test can tell an untouched
// member from one that was cleared.
struct Inner {
    std::string name = "default";
    int32_t count = -1;
    // Field writes through the reference it is given, and leaves the member alone when the key is
    // missing or its value does not suit.
    void Map(const JsonValue& json) {
        json.Field("name", name);
        json.Field("count", count);
    }
};

// Holds one member for each kind of target the tests cover: both integer widths, a double, a bool,
// a string, a nested struct, and lists of structs and of numbers.
struct Record {
    int32_t small = 7;
    int64_t big = 8;
    double ratio = 0.5;
    bool flag = false;
    std::string text = "unset";
    Inner inner;
    std::vector<Inner> list;
    std::vector<int32_t> numbers;
    void Map(const JsonValue& json) {
        json.Field("small", small);
        json.Field("big", big);
        json.Field("ratio", ratio);
        json.Field("flag", flag);
        json.Field("text", text);
        json.Field("inner", inner);
        json.Field("list", list);
        json.Field("numbers", numbers);
    }
};

TEST(JsonMapper, FillsEveryFieldOfTheRightTypeAndIgnoresUnknownKeys) {
    Record record;
    // The value of "big" does not fit in 32 bits, and "ratio" is written as an integer to show
    // that a double accepts one. Unknown keys appear both at the top and inside "inner".
    auto result = JsonMapper::FromJson(
        R"({"small": -3, "big": 9000000000, "ratio": 2, "flag": true, "text": "hi",
            "inner": {"name": "n", "count": 4, "extra": [1]}, "list": [{"count": 1}, {"name": "b"}],
            "numbers": [1, 2, 3], "unknown": {"deep": true}})",
        record);

    ASSERT_TRUE(result) << result.error;
    EXPECT_EQ(record.small, -3);
    EXPECT_EQ(record.big, 9000000000);
    EXPECT_DOUBLE_EQ(record.ratio, 2.0);
    EXPECT_TRUE(record.flag);
    EXPECT_EQ(record.text, "hi");
    EXPECT_EQ(record.inner.name, "n");
    EXPECT_EQ(record.inner.count, 4);
    ASSERT_EQ(record.list.size(), 2u);
    // Each list element starts from Inner's own defaults: {"count": 1} has no name and keeps
    // "default", and {"name": "b"} keeps the count of -1.
    EXPECT_EQ(record.list[0].name, "default");
    EXPECT_EQ(record.list[0].count, 1);
    EXPECT_EQ(record.list[1].name, "b");
    EXPECT_EQ(record.list[1].count, -1);
    EXPECT_EQ(record.numbers, (std::vector<int32_t>{1, 2, 3}));
}

TEST(JsonMapper, AnEmptyObjectKeepsEveryDefault) {
    Record record;
    ASSERT_TRUE(JsonMapper::FromJson("{}", record));
    EXPECT_EQ(record.small, 7);
    EXPECT_EQ(record.text, "unset");
    EXPECT_EQ(record.inner.count, -1);
    EXPECT_TRUE(record.list.empty());
}

struct WrongTypeCase {
    const char* name;
    const char* json;
};

class JsonMapperWrongType : public testing::TestWithParam<WrongTypeCase> {};

// A value of another type is taken as missing: the field keeps its default.
TEST_P(JsonMapperWrongType, KeepsTheDefault) {
    Record record;
    ASSERT_TRUE(JsonMapper::FromJson(GetParam().json, record));
    // A fresh record supplies the expected values, so a changed default in Record needs no change
    // here.
    Record defaults;
    EXPECT_EQ(record.small, defaults.small);
    EXPECT_EQ(record.big, defaults.big);
    EXPECT_EQ(record.ratio, defaults.ratio);
    EXPECT_EQ(record.flag, defaults.flag);
    EXPECT_EQ(record.text, defaults.text);
    EXPECT_EQ(record.inner.name, defaults.inner.name);
    EXPECT_TRUE(record.list.empty());
}

// The range cases sit just outside the limits: 2147483648 is one above the largest int32_t,
// -2147483649 one below the smallest, and 18446744073709551615 is 2^64 - 1, beyond int64_t. No
// value is converted, clamped or wrapped: true does not become 1, and 1.5 is not cut to 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, JsonMapperWrongType,
    testing::Values(WrongTypeCase{"StringForInt", R"({"small": "1"})"},
                    WrongTypeCase{"FloatForInt", R"({"small": 1.5})"},
                    WrongTypeCase{"TooBigForInt32", R"({"small": 2147483648})"},
                    WrongTypeCase{"TooSmallForInt32", R"({"small": -2147483649})"},
                    WrongTypeCase{"TooBigForInt64", R"({"big": 18446744073709551615})"},
                    WrongTypeCase{"NullForInt", R"({"small": null})"},
                    WrongTypeCase{"BoolForInt", R"({"small": true})"},
                    WrongTypeCase{"IntForBool", R"({"flag": 1})"},
                    WrongTypeCase{"StringForDouble", R"({"ratio": "0.1"})"},
                    WrongTypeCase{"NumberForString", R"({"text": 5})"},
                    WrongTypeCase{"ArrayForRecord", R"({"inner": ["name"]})"},
                    WrongTypeCase{"ObjectForList", R"({"list": {"name": "x"}})"}),
    [](const auto& info) { return info.param.name; });

TEST(JsonMapper, AWrongElementInAListKeepsItsPositionAsADefaultElement) {
    Record record;
    ASSERT_TRUE(JsonMapper::FromJson(R"({"list": [{"count": 1}, 5, {"count": 3}],
                                         "numbers": [1, "x", 3]})",
                                     record));
    ASSERT_EQ(record.list.size(), 3u);
    EXPECT_EQ(record.list[0].count, 1);
    // The 5 is not an object, so this element is a default Inner. Dropping it instead would move
    // the count of 3 to index 1.
    EXPECT_EQ(record.list[1].count, -1);
    EXPECT_EQ(record.list[2].count, 3);
    // A bare number has no default of its own, so the wrong element becomes 0.
    EXPECT_EQ(record.numbers, (std::vector<int32_t>{1, 0, 3}));
}

// The counterpart of the range cases above: the limits themselves are still accepted.
TEST(JsonMapper, ExtremeIntegersThatFitAreRead) {
    Record record;
    ASSERT_TRUE(
        JsonMapper::FromJson(R"({"small": -2147483648, "big": 9223372036854775807})", record));
    EXPECT_EQ(record.small, INT32_MIN);
    EXPECT_EQ(record.big, INT64_MAX);
}

struct FailureCase {
    const char* name;
    // Carries its length, so the text may go on after a NUL byte.
    std::string_view text;
};

class JsonMapperFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(JsonMapperFailure, IsReportedAndLeavesTheRecordUntouched) {
    Record record;
    // Differs from both the default 7 and the 1 found in some of the texts, so a reset and a
    // partial fill would both show. The text must therefore be checked to its end before any
    // member is written.
    record.small = 99;
    auto result = JsonMapper::FromJson(GetParam().text, record);
    EXPECT_FALSE(result);
    EXPECT_FALSE(result.error.empty());
    EXPECT_EQ(record.small, 99);
}

// Array, Number, String and Null are valid JSON, but the top level must be an object. In
// BytesAfterNul the object takes 12 bytes, and the NUL and the "x" make 14; a parser that stopped
// at the NUL would wrongly accept it.
INSTANTIATE_TEST_SUITE_P(Cases, JsonMapperFailure,
                         testing::Values(FailureCase{"Empty", ""},
                                         FailureCase{"Html", "<html>502</html>"},
                                         FailureCase{"Truncated", R"({"small": 1)"},
                                         FailureCase{"TrailingText", R"({"small": 1} x)"},
                                         FailureCase{"Array", "[1, 2]"}, FailureCase{"Number", "1"},
                                         FailureCase{"String", "\"text\""},
                                         FailureCase{"Null", "null"},
                                         // Valid up to a NUL, garbage after it.
                                         FailureCase{"BytesAfterNul", {"{\"small\": 1}\0x", 14}}),
                         [](const auto& info) { return info.param.name; });

// The second call reuses the filled record: failure neither clears it nor puts the defaults back.
TEST(JsonMapper, AFailedParseKeepsAnEarlierFill) {
    Record record;
    ASSERT_TRUE(JsonMapper::FromJson(R"({"text": "first"})", record));
    EXPECT_FALSE(JsonMapper::FromJson("not json", record));
    EXPECT_EQ(record.text, "first");
}

}  // namespace
