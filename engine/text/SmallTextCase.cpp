/*
 * Upper-cases UTF-8 text one code point at a time: ToUpper decodes with NextCodePoint, and
 * AppendUpper looks the letter up and appends the result. The language is examined once per call
 * and changes only the letter i. A code point that neither table lists is copied as it is, and one
 * malformed sequence abandons the partial output for the original text.
 */
#include "engine/text/SmallTextCase.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>

#include "engine/text/SmallTextCaseTable.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

void AppendUpper(std::string& out, char32_t code) {
    using namespace small_case;
    if (code <= kLast) {
        // Needs kSingles sorted by from. The search stops at the first entry not below the code,
        // so the equality test after it tells a match from a gap.
        const auto* single = std::lower_bound(
            std::begin(kSingles), std::end(kSingles), code,
            [](const Single& entry, char32_t wanted) { return entry.from < wanted; });
        if (single != std::end(kSingles) && single->from == code) {
            AppendUtf8(out, single->to);
            return;
        }
        for (const Growing& entry : kGrowing) {
            if (entry.from == code) {
                for (char32_t part : entry.to)
                    if (part != 0)
                        AppendUtf8(out, part);
                return;
            }
        }
    }
    AppendUtf8(out, code);
}

// A locale such as "tr_TR.UTF-8" counts by its language.
bool KeepsTheDotOnI(std::string_view language) {
    const std::string_view code = language.substr(0, language.find_first_of("_-.@"));
    auto is = [code](std::string_view name) {
        // The size test comes first: it keeps both indexes in range when the language is empty.
        return code.size() == 2 && std::tolower(static_cast<unsigned char>(code[0])) == name[0] &&
               std::tolower(static_cast<unsigned char>(code[1])) == name[1];
    };
    return is("tr") || is("az");
}

}  // namespace

std::string SmallTextCase::ToUpper(std::string_view text, std::string_view language) {
    const bool dotted = KeepsTheDotOnI(language);
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const std::optional<char32_t> code = NextCodePoint(text, at);
        if (!code)
            return std::string(text);
        if (dotted && *code == U'i')
            AppendUtf8(out, U'\u0130');
        else
            AppendUpper(out, *code);
    }
    return out;
}

}  // namespace engine
