/*
 * Checks percent-encoding on its own, then UrlQuery, which applies it to keys and values, joins
 * the pairs in the order they were added and attaches the result to an address.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/UrlEncode.h"
#include "engine/net/UrlQuery.h"

namespace {

struct EncodeCase {
    const char* name;
    // Both texts are std::string so that the input can contain a NUL.
    std::string text;
    std::string encoded;
};

class UrlEncodeCases : public testing::TestWithParam<EncodeCase> {};

TEST_P(UrlEncodeCases, EncodesAllButTheUnreservedCharacters) {
    EXPECT_EQ(engine::UrlEncode(GetParam().text), GetParam().encoded);
}

// Encoding goes byte by byte: "é" is the two bytes C3 A9 in UTF-8 and becomes "%C3%A9". A space
// becomes "%20", not "+". HighByte guards against treating a char as signed, where FF would be
// negative.
INSTANTIATE_TEST_SUITE_P(Cases, UrlEncodeCases,
                         testing::Values(EncodeCase{"Empty", "", ""},
                                         EncodeCase{"Unreserved", "AZaz09-._~", "AZaz09-._~"},
                                         EncodeCase{"Space", "a b", "a%20b"},
                                         EncodeCase{"AmpersandAndEquals", "a&b=c", "a%26b%3Dc"},
                                         EncodeCase{"Plus", "1+1", "1%2B1"},
                                         EncodeCase{"Delimiters", "/?#%", "%2F%3F%23%25"},
                                         EncodeCase{"Utf8", "é", "%C3%A9"},
                                         EncodeCase{"Nul", std::string("a\0b", 3), "a%00b"},
                                         EncodeCase{"HighByte", "\xff", "%FF"}),
                         [](const auto& info) { return info.param.name; });

TEST(UrlQuery, KeepsTheOrderAndEncodesKeysAndValues) {
    engine::UrlQuery query;
    // Add returns the query, so calls can be chained, and it takes integers as well as text.
    query.Add("token", "t&k").Add("user id", "x y").Add("app_id", 42).Add("neg", -7);
    EXPECT_EQ(query.ToString(), "token=t%26k&user%20id=x%20y&app_id=42&neg=-7");
}

struct AppendCase {
    const char* name;
    const char* url;
    const char* expected;
};

class UrlQueryAppend : public testing::TestWithParam<AppendCase> {};

TEST_P(UrlQueryAppend, JoinsWithTheRightSeparator) {
    engine::UrlQuery query;
    query.Add("k", "v");
    EXPECT_EQ(query.AppendTo(GetParam().url), GetParam().expected);
}

// An address without "?" gets one, and an existing query is continued with "&". After a trailing
// "?" or "&" no separator is added, so "?a=1&" does not turn into "?a=1&&k=v". A fragment must
// stay last, so the query goes in before "#top".
INSTANTIATE_TEST_SUITE_P(
    Cases, UrlQueryAppend,
    testing::Values(AppendCase{"NoQuery", "http://h/p", "http://h/p?k=v"},
                    AppendCase{"Query", "http://h/p?a=1", "http://h/p?a=1&k=v"},
                    AppendCase{"EmptyQuery", "http://h/p?", "http://h/p?k=v"},
                    AppendCase{"TrailingAmpersand", "http://h/p?a=1&", "http://h/p?a=1&k=v"},
                    AppendCase{"Fragment", "http://h/p#top", "http://h/p?k=v#top"}),
    [](const auto& info) { return info.param.name; });

// With no pairs there must be no dangling "?" either.
TEST(UrlQuery, AnEmptyQueryLeavesTheAddressAlone) {
    EXPECT_EQ(engine::UrlQuery().AppendTo("http://h/p"), "http://h/p");
    EXPECT_EQ(engine::UrlQuery().ToString(), "");
}

}  // namespace
