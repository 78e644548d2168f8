#include "engine/text/SmallTextCase.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/text/SmallTextCaseTable.h"

namespace engine {

namespace {

// The code point at `at`, moving past it; nothing for a malformed, overlong or surrogate one.
std::optional<char32_t> Next(std::string_view text, size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80)
        return lead;
    int more = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        more = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    for (int i = 0; i < more; ++i) {
        if (at >= text.size())
            return std::nullopt;
        const auto next = static_cast<unsigned char>(text[at++]);
        if ((next & 0xC0) != 0x80)
            return std::nullopt;
        code = code << 6 | (next & 0x3F);
    }
    constexpr char32_t kShortest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kShortest[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

void Append(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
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

void AppendUpper(std::string& out, char32_t code) {
    using namespace small_case;
    if (code <= kLast) {
        const auto* single = std::lower_bound(
            std::begin(kSingles), std::end(kSingles), code,
            [](const Single& entry, char32_t wanted) { return entry.from < wanted; });
        if (single != std::end(kSingles) && single->from == code) {
            Append(out, single->to);
            return;
        }
        for (const Growing& entry : kGrowing) {
            if (entry.from == code) {
                for (char32_t part : entry.to)
                    if (part != 0)
                        Append(out, part);
                return;
            }
        }
    }
    Append(out, code);
}

}  // namespace

std::string SmallTextCase::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const std::optional<char32_t> code = Next(text, at);
        if (!code)
            return std::string(text);
        AppendUpper(out, *code);
    }
    return out;
}

}  // namespace engine
