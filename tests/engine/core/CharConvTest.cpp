/*
 * Holds the engine's own float printing and parsing to the standard library's, for float and
 * double alike. One shared set of sample values, part chosen by hand and part random, feeds the
 * tests. Printing must give the same characters, and parsing the same value, error and stopping
 * point. A further test needs no standard counterpart: it prints each sample, parses the text and
 * compares the bits.
 */
#include "engine/core/CharConv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/BitCast.h"

namespace {

using engine::charconv::ParseFloat;
using engine::charconv::ShortestFloat;

// The last argument is true for float, which needs fewer digits: 0.1f is "0.1", while the same
// value held as a double needs 0.10000000149011612.
template <class T>
std::string Portable(T value) {
    char text[64];
    auto result = ShortestFloat(text, text + sizeof text, value, std::is_same_v<T, float>);
    EXPECT_EQ(result.ec, std::errc());
    // The end comes from `ptr`, as no terminating zero is relied on.
    return std::string(text, result.ptr);
}

// Being a template, it is compiled only where a test uses it, which the tests below do just when
// the library supports it.
template <class T>
std::string Standard(T value) {
    char text[64];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

template <class T>
std::vector<T> Samples() {
    using Bits = std::conditional_t<sizeof(T) == 4, uint32_t, uint64_t>;
    // Both zeros, numbers on either side of the switch between plain and exponent notation, the
    // limits of the type, and the infinities.
    std::vector<T> values = {0,
                             -0.0,
                             1,
                             -1,
                             0.1,
                             0.5,
                             1.5e-7,
                             123456,
                             1e15,
                             1e16,
                             1e17,
                             1e21,
                             1e22,
                             1e-4,
                             1e-5,
                             3e9,
                             2.5,
                             -2.5,
                             1234.5,
                             0.001,
                             100,
                             1e7,
                             1e8,
                             999999,
                             std::numeric_limits<T>::max(),
                             std::numeric_limits<T>::min(),
                             std::numeric_limits<T>::denorm_min(),
                             std::numeric_limits<T>::infinity(),
                             -std::numeric_limits<T>::infinity()};
    // A fixed seed, so a failing value turns up again on the next run.
    std::mt19937_64 random(7);
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random numbers, which spreads the samples over all exponents.
        // For float the cast keeps the low 32 bits.
        const T value = engine::BitCast<T>(static_cast<Bits>(random()));
        // NaN is left out because it equals nothing, itself included, so a comparison of values
        // would fail.
        if (!std::isnan(value))
            values.push_back(value);
    }
    for (int i = 0; i < 2000; ++i)  // screen-sized numbers, as recordings hold
        values.push_back(static_cast<T>(static_cast<double>(random() % 4000000) / 1000.0));
    return values;
}

template <class T>
class CharConvTest : public ::testing::Test {};
using FloatTypes = ::testing::Types<float, double>;
TYPED_TEST_SUITE(CharConvTest, FloatTypes);

// The portable forms stand in for std's where the C++ library lacks float charconv, so they
// must say exactly what std says. A library without it (the web platform's) has no oracle to
// hold them to, only their own round trip below.
TYPED_TEST(CharConvTest, ShortestTextMatchesTheStandardLibrary) {
    // Decided at compile time: the other branch is not instantiated, so a library without these
    // functions can still build the test.
    if constexpr (!engine::kStdFloatCharConv) {
        GTEST_SKIP() << "this C++ library has no float charconv to compare with";
    } else {
        for (TypeParam value : Samples<TypeParam>())
            ASSERT_EQ(Portable(value), Standard(value)) << Standard(value);
    }
}

TYPED_TEST(CharConvTest, ParsingMatchesTheStandardLibrary) {
    if constexpr (!engine::kStdFloatCharConv) {
        GTEST_SKIP() << "this C++ library has no float charconv to compare with";
    } else {
        // Includes text that is refused outright, such as "+1" and " 1", and text read only in
        // part: "1x" stops at the x, and "0x10" reads as 0 and stops there too.
        std::vector<std::string> texts = {
            "1",         "-0",  "0.1",   "1e5",      "1E5",    "inf",
            "-infinity", "nan", "1e999", "1e-999",   "-1e999", "0e999",
            "+1",        " 1",  "1.",    ".5",       "1x",     "",
            "-",         "e5",  "0x10",  "00012.50", "1e+",    "123456789012345678901234567890"};
        for (TypeParam value : Samples<TypeParam>())
            texts.push_back(Standard(value));
        for (const std::string& text : texts) {
            const char* first = text.data();
            const char* last = first + text.size();
            // Both start at 42, because from_chars leaves the value alone on failure. The
            // comparison below then also shows that ParseFloat does.
            TypeParam portable = 42, standard = 42;
            const auto p = ParseFloat(first, last, portable);
            const auto s = std::from_chars(first, last, standard);
            ASSERT_EQ(p.ec, s.ec) << '"' << text << '"';
            // Equal pointers mean that both consumed the same number of characters.
            ASSERT_EQ(p.ptr, s.ptr) << '"' << text << '"';
            if (!std::isnan(standard))
                ASSERT_EQ(portable, standard) << '"' << text << '"';
            else
                ASSERT_TRUE(std::isnan(portable)) << '"' << text << '"';
        }
    }
}

// Whatever the compiler made of them: the shortest text reads back as the very same value.
TYPED_TEST(CharConvTest, ShortestTextReadsBackAsTheSameValue) {
    using Bits = std::conditional_t<sizeof(TypeParam) == 4, uint32_t, uint64_t>;
    for (TypeParam value : Samples<TypeParam>()) {
        const std::string text = Portable(value);
        TypeParam read = 42;
        const auto result = ParseFloat(text.data(), text.data() + text.size(), read);
        ASSERT_EQ(result.ec, std::errc()) << text;
        // The whole text must be consumed, not just a prefix that happens to parse.
        ASSERT_EQ(result.ptr, text.data() + text.size()) << text;
        // Compared as bits because -0.0 equals 0.0 as a value, and a lost sign would go unnoticed.
        ASSERT_EQ(engine::BitCast<Bits>(read), engine::BitCast<Bits>(value)) << text;
    }
}

}  // namespace
