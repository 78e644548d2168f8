/*
 * Checks upper-casing that depends on the language and can change the length of the text.
 */
#include "engine/text/TextCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(TextCaseTest, UpperCaseFollowsTheLanguage) {
    struct Case {
        const char* text;
        const char* language;
        const char* expected;
    };
    // Turkish turns i into a dotted capital, where English gives a plain I. The German ß becomes
    // two letters.
    const Case cases[] = {
        {"привет, мир", "ru", "ПРИВЕТ, МИР"},
        {"ёжик", "ru_RU.UTF-8", "ЁЖИК"},
        {"straße", "de", "STRASSE"},
        {"istanbul", "tr", "İSTANBUL"},
        {"istanbul", "en", "ISTANBUL"},
        {"Level 3: play!", "", "LEVEL 3: PLAY!"},
        {"", "ru", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::TextCase::ToUpper(c.text, c.language), c.expected)
            << c.text << " in " << c.language;
}

TEST(TextCaseTest, TextThatIsNotUtf8ComesBackUnchanged) {
    // The space after \xfe ends the hex escape, which would otherwise take in the c and d.
    const std::string broken = "ab\xff\xfe cd";
    EXPECT_EQ(engine::TextCase::ToUpper(broken, "en"), broken);
}

}  // namespace
