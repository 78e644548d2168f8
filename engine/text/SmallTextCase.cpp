#include "engine/text/SmallTextCase.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "engine/text/SmallTextCaseTable.h"
#include "engine/text/Utf8.h"

namespace engine {

namespace {

void AppendUpper(std::string& out, char32_t code) {
    using namespace small_case;
    if (code <= kLast) {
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

}  // namespace

std::string SmallTextCase::ToUpper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const std::optional<char32_t> code = NextCodePoint(text, at);
        if (!code)
            return std::string(text);
        AppendUpper(out, *code);
    }
    return out;
}

}  // namespace engine
