/*
 * Maps between two-letter codes and SystemLanguage values by a linear search of one table in both
 * directions. FromCode cuts a locale down to its language part and ignores case; ToCode returns
 * the first entry with the language, so the order of entries sharing a language matters. The two
 * are not exact inverses: several codes can lead to one language, and the script variants of
 * Chinese come back as plain Chinese.
 */
#include "engine/text/LanguageCodes.h"

#include <array>
#include <utility>

namespace engine {

namespace {

using Entry = std::pair<std::string_view, SystemLanguage>;

// Chinese reads as simplified unless a script or region says otherwise; the other scripts of
// Serbo-Croatian share one entry.
constexpr std::array kCodes = {
    Entry{"af", SystemLanguage::Afrikaans},     Entry{"ar", SystemLanguage::Arabic},
    Entry{"eu", SystemLanguage::Basque},        Entry{"be", SystemLanguage::Belarusian},
    Entry{"bg", SystemLanguage::Bulgarian},     Entry{"ca", SystemLanguage::Catalan},
    Entry{"zh", SystemLanguage::Chinese},       Entry{"cs", SystemLanguage::Czech},
    Entry{"da", SystemLanguage::Danish},        Entry{"nl", SystemLanguage::Dutch},
    Entry{"en", SystemLanguage::English},       Entry{"et", SystemLanguage::Estonian},
    Entry{"fo", SystemLanguage::Faroese},       Entry{"fi", SystemLanguage::Finnish},
    Entry{"fr", SystemLanguage::French},        Entry{"de", SystemLanguage::German},
    Entry{"el", SystemLanguage::Greek},         Entry{"he", SystemLanguage::Hebrew},
    Entry{"hu", SystemLanguage::Hungarian},     Entry{"is", SystemLanguage::Icelandic},
    Entry{"id", SystemLanguage::Indonesian},    Entry{"it", SystemLanguage::Italian},
    Entry{"ja", SystemLanguage::Japanese},      Entry{"ko", SystemLanguage::Korean},
    Entry{"lv", SystemLanguage::Latvian},       Entry{"lt", SystemLanguage::Lithuanian},
    Entry{"no", SystemLanguage::Norwegian},     Entry{"nb", SystemLanguage::Norwegian},
    Entry{"nn", SystemLanguage::Norwegian},     Entry{"pl", SystemLanguage::Polish},
    Entry{"pt", SystemLanguage::Portuguese},    Entry{"ro", SystemLanguage::Romanian},
    Entry{"ru", SystemLanguage::Russian},       Entry{"sh", SystemLanguage::SerboCroatian},
    Entry{"sr", SystemLanguage::SerboCroatian}, Entry{"hr", SystemLanguage::SerboCroatian},
    Entry{"bs", SystemLanguage::SerboCroatian}, Entry{"sk", SystemLanguage::Slovak},
    Entry{"sl", SystemLanguage::Slovenian},     Entry{"es", SystemLanguage::Spanish},
    Entry{"sv", SystemLanguage::Swedish},       Entry{"th", SystemLanguage::Thai},
    Entry{"tr", SystemLanguage::Turkish},       Entry{"uk", SystemLanguage::Ukrainian},
    Entry{"vi", SystemLanguage::Vietnamese},
};

// Changes ASCII letters only and does not depend on the process locale, so "ID" becomes "id" under
// Turkish settings too.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace

SystemLanguage LanguageCodes::FromCode(std::string_view code) {
    // Without a separator find_first_of gives npos and substr keeps the whole code. "zh-Hant" is
    // cut to "zh" and so reads as Chinese.
    const std::string_view language = code.substr(0, code.find_first_of("_.@-"));
    // Guards the two index reads below, also for empty input; "rus" gives Unknown.
    if (language.size() != 2)
        return SystemLanguage::Unknown;
    const char wanted[2] = {Lower(language[0]), Lower(language[1])};
    for (const auto& [name, value] : kCodes)
        if (name[0] == wanted[0] && name[1] == wanted[1])
            return value;
    return SystemLanguage::Unknown;
}

std::string_view LanguageCodes::ToCode(SystemLanguage language) {
    // Neither value has an entry in kCodes, so without this test both would give an empty code.
    if (language == SystemLanguage::ChineseSimplified ||
        language == SystemLanguage::ChineseTraditional)
        return "zh";
    // Norwegian gives "no" and SerboCroatian "sh", the first of their entries.
    for (const auto& [name, value] : kCodes)
        if (value == language)
            return name;
    return {};
}

}  // namespace engine
