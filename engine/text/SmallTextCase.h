#pragma once

#include <string>
#include <string_view>

namespace engine {

// Upper case for Latin and Cyrillic letters from a table of a few hundred entries, for a
// platform where ICU's size does not pay (the browser page). It covers U+0000 to U+052F
// (Latin up to Extended-B, Greek, Cyrillic and its supplement) by the root rules, the letters
// that grow included ("ß" gives "SS"), and keeps the dot of an upper-case i in Turkish and
// Azerbaijani ("tr", "az_AZ": "İ"), as ICU does; letters past these blocks are left as they
// are. Text that is not valid UTF-8 comes back unchanged, as from TextCase.
class SmallTextCase {
public:
    static std::string ToUpper(std::string_view text, std::string_view language = {});
};

}  // namespace engine
