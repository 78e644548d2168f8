/*
 * Checks engine::Md5::Hex, which turns a string of bytes into its MD5 digest as hex text, mostly
 * against known answers. The inputs vary in content, in length around the block boundaries and in
 * byte values, while the last test looks only at the form of the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "engine/net/Md5.h"

namespace {

struct Md5Case {
    const char* name;
    // A std::string, so that the Nul case can hold one zero byte and still have length 1.
    std::string input;
    const char* hex;
};

class Md5Vectors : public testing::TestWithParam<Md5Case> {};

// The test suite of RFC 1321, plus inputs whose digests start with zero bytes, so a dropped
// leading zero would show.
TEST_P(Md5Vectors, MatchesThePublishedDigests) {
    EXPECT_EQ(engine::Md5::Hex(GetParam().input), GetParam().hex);
}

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

// Lengths either side of the 56-byte padding limit and of whole blocks, where the tail takes
// one block or two.
TEST(Md5, PadsEveryLengthAroundABlock) {
    // Padding adds at least 9 bytes, a marker and an 8-byte length, to fill 64-byte blocks. So 55
    // bytes fit one block (55 + 9 = 64) and 56 need two; likewise 119 fit two and 120 need three.
    const std::pair<size_t, const char*> cases[] = {
        {55, "ef1772b6dff9a122358552954ad0df65"},  {56, "3b0c8ac703f828b04c6c197006d17218"},
        {57, "652b906d60af96844ebd21b674f35e93"},  {63, "b06521f39153d618550606be297466d5"},
        {64, "014842d480b571495a4a0363793f7367"},  {65, "c743a45e0d2e6a95cb859adae0248435"},
        {119, "8a7bd0732ed6a28ce75f6dabc90e1613"}, {120, "5f61c0ccad4cac44c75ff505e1f1e537"},
        {128, "e510683b3f5ffe4093d021808bc6ff70"}, {1000, "cabe45dcc9ae5b66ba86600cca6b8ba8"}};
    for (const auto& [length, hex] : cases)
        EXPECT_EQ(engine::Md5::Hex(std::string(length, 'a')), hex) << length;
}

TEST(Md5, TakesEveryByteValue) {
    std::string bytes;
    // Three rounds make 768 bytes, exactly twelve blocks. Values from 128 up are negative where
    // char is signed, so a sign extension would change the digest.
    for (int round = 0; round < 3; ++round)
        for (int b = 0; b < 256; ++b)
            bytes.push_back(static_cast<char>(b));
    EXPECT_EQ(engine::Md5::Hex(bytes), "e6899eaaf06fd702f3ed3f988eb19362");
}

TEST(Md5, IsAlways32LowerCaseHexDigits) {
    // The 200 digests hold 3200 bytes, of which about one in 16 is below 0x10, so a missing zero
    // pad would soon give a short string.
    for (int i = 0; i < 200; ++i) {
        std::string hex = engine::Md5::Hex(std::to_string(i));
        ASSERT_EQ(hex.size(), 32u);
        EXPECT_EQ(hex.find_first_not_of("0123456789abcdef"), std::string::npos) << hex;
    }
}

}  // namespace
