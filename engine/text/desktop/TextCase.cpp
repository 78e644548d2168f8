/*
 * Upper-cases through ICU: the text is checked, turned into UTF-16, cased by the locale's rules
 * and turned back into UTF-8.
 */
#include "engine/text/TextCase.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <unicode/utf8.h>

namespace engine {

namespace {

bool IsValidUtf8(std::string_view text) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t i = 0;
    while (i < length) {
        UChar32 c;
        U8_NEXT(bytes, i, length, c);
        if (c < 0)
            return false;
    }
    return true;
}

}  // namespace

std::string TextCase::ToUpper(std::string_view text, std::string_view language) {
    // Must come before the conversion, which would put U+FFFD in place of malformed bytes and so
    // change the text.
    if (!IsValidUtf8(text))
        return std::string(text);
    // Locale takes a null-terminated string, which a string_view does not promise.
    const std::string name(language);
    icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
    unicode.toUpper(name.empty() ? icu::Locale::getRoot() : icu::Locale(name.c_str()));
    std::string out;
    unicode.toUTF8String(out);
    return out;
}

}  // namespace engine
