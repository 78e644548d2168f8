/*
 * Checks the mapping between language codes and the language enumeration in both directions, and
 * pins some of the enumeration's numbers. Codes may come as full locale names in either letter
 * case.
 */
#include "engine/text/LanguageCodes.h"

#include <gtest/gtest.h>

namespace {

using engine::LanguageCodes;
using engine::SystemLanguage;

TEST(LanguageCodesTest, CodesAndLocalesNameTheirLanguage) {
    struct Case {
        const char* code;
        SystemLanguage expected;
    };
    // Region and encoding are ignored, so "uk_UA.UTF-8" is read as "uk". The language part must
    // match whole: "rus" does not pass for "ru".
    const Case cases[] = {
        {"ru", SystemLanguage::Russian},    {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
        {"BE", SystemLanguage::Belarusian}, {"be-BY", SystemLanguage::Belarusian},
        {"de", SystemLanguage::German},     {"en_GB", SystemLanguage::English},
        {"nb", SystemLanguage::Norwegian},  {"zh_TW", SystemLanguage::Chinese},
        {"xx", SystemLanguage::Unknown},    {"", SystemLanguage::Unknown},
        {"rus", SystemLanguage::Unknown},   {"C", SystemLanguage::Unknown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LanguageCodes::FromCode(c.code), c.expected) << c.code;
}

TEST(LanguageCodesTest, TheValuesStoredInScenesStayFixed) {
    // Inserting or reordering a language ahead of one of these shifts its number and fails here.
    EXPECT_EQ(static_cast<int>(SystemLanguage::Belarusian), 3);
    EXPECT_EQ(static_cast<int>(SystemLanguage::English), 10);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Russian), 30);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Ukrainian), 38);
    EXPECT_EQ(static_cast<int>(SystemLanguage::Unknown), 42);
}

TEST(LanguageCodesTest, EveryKnownLanguageHasACodeThatReadsBack) {
    // Relies on Unknown being the last value and on there being no gaps below it, so the loop
    // covers 0 to 41.
    for (int value = 0; value < static_cast<int>(SystemLanguage::Unknown); ++value) {
        const auto language = static_cast<SystemLanguage>(value);
        const std::string_view code = LanguageCodes::ToCode(language);
        ASSERT_EQ(code.size(), 2u) << value;
        const SystemLanguage back = LanguageCodes::FromCode(code);
        // The two written forms of Chinese cannot be told apart by a two-letter code, so both read
        // back as plain Chinese.
        if (language == SystemLanguage::ChineseSimplified ||
            language == SystemLanguage::ChineseTraditional)
            EXPECT_EQ(back, SystemLanguage::Chinese);
        else
            EXPECT_EQ(back, language) << code;
    }
    EXPECT_EQ(LanguageCodes::ToCode(SystemLanguage::Unknown), "");
}

}  // namespace
