#pragma once

#include <string>
#include <string_view>

namespace engine {

// Letter case by the rules of a language, for UTF-8 text.
class TextCase {
public:
    // `language` is a locale or language code ("ru", "tr_TR"); empty uses the root rules.
    // Letters that have no single capital grow ("straße" gives "STRASSE"). Text that is not
    // valid UTF-8 comes back unchanged.
    static std::string ToUpper(std::string_view text, std::string_view language);
};

}  // namespace engine
