#include "engine/text/Utf8.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <string>

namespace {

// The drawn glyphs of malformed text depend on where a decoder picks up again, so ours must
// read every sequence as ICU does: the same code point, or a failure, over the same bytes.
TEST(Utf8Test, ReadsEverySequenceAsIcuDoes) {
    auto check = [](const std::string& bytes) {
        size_t at = 0;
        const std::optional<char32_t> ours = engine::NextCodePoint(bytes, at);
        int32_t icuAt = 0;
        UChar32 icu = 0;
        U8_NEXT(reinterpret_cast<const uint8_t*>(bytes.data()), icuAt,
                static_cast<int32_t>(bytes.size()), icu);
        return ours.value_or(static_cast<char32_t>(-1)) == static_cast<char32_t>(icu) &&
               at == static_cast<size_t>(icuAt);
    };
    int mismatches = 0;
    for (int lead = 0; lead < 256; ++lead) {
        for (int second = 0; second < 256; ++second) {
            // A third byte that continues and one that does not, a fourth likewise, and an end.
            for (const char* rest : {"", "\x80", "\xBF", "A", "\x80\x80",
                                     "\x80"
                                     "A"}) {
                std::string bytes{static_cast<char>(lead), static_cast<char>(second)};
                bytes += rest;
                if (!check(bytes) && ++mismatches <= 5)
                    ADD_FAILURE() << std::hex << "bytes " << lead << ' ' << second << " +"
                                  << std::string(rest).size();
            }
        }
        if (!check(std::string(1, static_cast<char>(lead))) && ++mismatches <= 5)
            ADD_FAILURE() << std::hex << "byte " << lead << " alone";
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Utf8Test, WritesWhatItReads) {
    for (char32_t code : {U'\0', U'A', U'\u007F', U'\u0080', U'\u07FF', U'\u0800', U'\uFFFD',
                          U'\U00010000', U'\U0010FFFF'}) {
        std::string bytes;
        engine::AppendUtf8(bytes, code);
        size_t at = 0;
        EXPECT_EQ(engine::NextCodePoint(bytes, at), code);
        EXPECT_EQ(at, bytes.size());
    }
}

}  // namespace
