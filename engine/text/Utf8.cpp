/*
 * Converts between UTF-8 bytes and code points, one per call. NextCodePoint takes the lead byte,
 * then continuation bytes while they fit, and moves the caller's position past what it took;
 * AppendUtf8 picks one to four bytes by the size of the code. Only the decoder validates:
 * AppendUtf8 encodes whatever it is given.
 */
#include "engine/text/Utf8.h"

namespace engine {

std::optional<char32_t> NextCodePoint(std::string_view text, size_t& at) {
    // The caller must make sure that at is below text.size(). The lead is consumed even when
    // invalid, so a decoding loop keeps advancing.
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    // The lead byte gives the length and the range its first continuation byte must be in,
    // which is what rules out overlong forms, surrogates and code points past U+10FFFF.
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < more; ++i) {
        if (at >= text.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(text[at]);
        // A byte that does not fit is left in place: after E2 41 the next call reads 41 as "A".
        if (next < low || next > high)
            return std::nullopt;
        low = 0x80;
        high = 0xBF;
        ++at;
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        code = code << 6 | (next & 0x3F);
    }
    return code;
}

void AppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        // U+00DF becomes C3 9F.
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

}  // namespace engine
