#pragma once

#include <string_view>

#include "engine/text/SystemLanguage.h"

namespace engine {

// Two-letter language codes (as locales and the --language option give them) and the device
// languages they stand for.
class LanguageCodes {
public:
    // Any letter case; a locale such as "ru_RU.UTF-8" counts by its language. Unknown for a
    // code that names no language of the list.
    static SystemLanguage FromCode(std::string_view code);
    // The lower-case code; empty for Unknown.
    static std::string_view ToCode(SystemLanguage language);
};

}  // namespace engine
