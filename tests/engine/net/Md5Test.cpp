/*
 * Compares Md5::Hex with known digests, then checks the length and alphabet of its output over a
 * run of short inputs.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/net/Md5.h"

namespace {

struct Md5Case {
    const char* name;
    // A std::string, so the Nul case can hold a single zero byte.
    std::string input;
    const char* hex;
};

class Md5Vectors : public testing::TestWithParam<Md5Case> {};

// The test suite of RFC 1321, plus inputs whose digests start with zero bytes, so a dropped
// leading zero would show.
TEST_P(Md5Vectors, MatchesThePublishedDigests) {
    EXPECT_EQ(engine::Md5::Hex(GetParam().input), GetParam().hex);
}

// MD5 works on blocks of 64 bytes. EightyDigits is longer than one block, and the 62 bytes of
// LettersAndDigits leave no room for the padding and length, so both need a second one.
INSTANTIATE_TEST_SUITE_P(
    Rfc1321, Md5Vectors,
    testing::Values(
        Md5Case{"Empty", "", "d41d8cd98f00b204e9800998ecf8427e"},
        Md5Case{"A", "a", "0cc175b9c0f1b6a831c399e269772661"},
        Md5Case{"Abc", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        Md5Case{"MessageDigest", "message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        Md5Case{"Alphabet", "abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
        Md5Case{"LettersAndDigits",
                "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                "d174ab98d277d9f5a5611c2c9f419d9f"},
        Md5Case{"EightyDigits",
                "1234567890123456789012345678901234567890123456789012345678901234567890123456"
                "7890",
                "57edf4a22be3c955ac49da2e2107b67a"},
        Md5Case{"Nul", std::string("\0", 1), "93b885adfe0da089cdf634904fd59f71"}),
    [](const auto& info) { return info.param.name; });

// About one digest in sixteen starts with a zero digit, so 200 inputs make it very likely that a
// lost zero shows up as a shorter string.
TEST(Md5, IsAlways32LowerCaseHexDigits) {
    for (int i = 0; i < 200; ++i) {
        std::string hex = engine::Md5::Hex(std::to_string(i));
        ASSERT_EQ(hex.size(), 32u);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    }
}

}  // namespace
