#include "screens/AgreementText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(AgreementTextTest, ParagraphsAreTheRunsOfLinesBetweenBlankOnes) {
    const struct {
        const char* text;
        Strings paragraphs;
    } cases[] = {
        {"", {}},
        {"\n \n\t\n", {}},
        {"Title", {"Title"}},
        {"Title\n\nFirst line\nsecond line\n", {"Title", "First line second line"}},
        {"\r\n  One  \r\n\r\n\r\nTwo\r\nthree", {"One", "Two three"}},
        {"Соглашение\n\nТекст\nдальше", {"Соглашение", "Текст дальше"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AgreementText::Paragraphs(c.text), c.paragraphs) << c.text;
}

// Whole words wrap: a line holds as many as fit, a word longer than a line takes the lines it
// needs, and letters of two bytes count once.
TEST(AgreementTextTest, HeightCountsTheLinesTheWordsWrapTo) {
    const float line = AgreementText::Height("a", 100, 10);
    ASSERT_GT(line, 10);
    // 100 units hold 15 characters of size 10.
    EXPECT_EQ(AgreementText::Height("aaaaaaa bbbbbbb", 100, 10), line);
    EXPECT_EQ(AgreementText::Height("aaaaaaa bbbbbbbb", 100, 10), 2 * line);
    EXPECT_EQ(AgreementText::Height(std::string(31, 'a'), 100, 10), 3 * line);
    EXPECT_EQ(AgreementText::Height("яяяяяяя ббббббб", 100, 10), line);
}

}  // namespace
