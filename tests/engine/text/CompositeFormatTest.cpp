/*
 * Tests how patterns are filled and values turned into text. CompositeFormat is strict: its result
 * holds either the text or an error. DisplayText gives the wording of single values, and
 * engine::Format shares that wording but leaves what it cannot fill as it stands.
 */
#include "engine/text/CompositeFormat.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/DisplayText.h"
#include "engine/core/Format.h"

namespace {

using engine::CompositeFormat;
using engine::DisplayText;

TEST(CompositeFormatTest, FillsNumberedPlaceholdersAndDoubledBraces) {
    struct Case {
        std::string expected;
        CompositeFormat::Result actual;
    };
    // Doubled braces come out single, so "{{0}} stays" keeps a literal {0}. Arguments that no
    // placeholder uses are not an error.
    const Case cases[] = {
        {"5 coins", CompositeFormat::Apply("{0} coins", 5)},
        {"b a b", CompositeFormat::Apply("{1} {0} {1}", "a", "b")},
        {"{0} stays", CompositeFormat::Apply("{{0}} stays", 1)},
        {"Уровень 3", CompositeFormat::Apply("Уровень {0}", 3)},
        {"0.5 true", CompositeFormat::Apply("{0} {1}", 0.5f, true)},
        {"no placeholders", CompositeFormat::Apply("no placeholders", 1, 2)},
    };
    for (const Case& c : cases) {
        // ASSERT, because the next line dereferences the text, which a failed result does not
        // offer.
        ASSERT_TRUE(c.actual) << c.expected << ": " << c.actual.error;
        EXPECT_EQ(*c.actual.text, c.expected);
    }
}

TEST(CompositeFormatTest, AMissingArgumentOrALoneBraceIsAnError) {
    const char* patterns[] = {"{0} coins", "{1}", "a { b", "a } b", "{", "{}", "{:x}", "{0"};
    for (const char* pattern : patterns) {
        // With no arguments at all, even the well-formed "{0} coins" fails; the later patterns
        // fail for their braces.
        const CompositeFormat::Result result =
            CompositeFormat::Apply(pattern, std::span<const std::string>());
        EXPECT_FALSE(result) << pattern;
        EXPECT_FALSE(result.error.empty()) << pattern;
    }
    EXPECT_FALSE(CompositeFormat::Apply("{0} and {1}", "only one"));
}

TEST(CompositeFormatTest, JoinsArgumentsForMessages) {
    // The empty last value still gets a separator before it, hence the trailing comma.
    const std::string values[] = {"1", "a", ""};
    EXPECT_EQ(CompositeFormat::Join(values, ","), "1,a,");
    EXPECT_EQ(CompositeFormat::Join({}, ","), "");
}

TEST(DisplayTextTest, ValuesReadAsAPlayerReadsThem) {
    struct Case {
        std::string actual;
        std::string expected;
    };
    // Six significant digits hide rounding noise: 0.1 + 0.2 is 0.30000000000000004 as a double but
    // reads "0.3".
    const Case cases[] = {
        {DisplayText::Of(0.5f), "0.5"},
        {DisplayText::Of(40.0f), "40"},
        {DisplayText::Of(0.3f * 100.0f), "30"},
        {DisplayText::Of(1.0f / 3.0f * 100.0f), "33.3333"},
        {DisplayText::Of(0.1 + 0.2), "0.3"},
        {DisplayText::Of(-2.0), "-2"},
        {DisplayText::Of(0.46153846f), "0.461538"},
        {DisplayText::Of(1e20), "1e+20"},
        {DisplayText::Of(true), "true"},
        {DisplayText::Of(false), "false"},
        {DisplayText::Of(-3), "-3"},
        {DisplayText::Of(7u), "7"},
        {DisplayText::Of('x'), "x"},
        {DisplayText::Of(std::string("text")), "text"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);
}

// The log's Format prints values the same way, and stays lenient about its pattern.
TEST(DisplayTextTest, TheLogFormatSharesTheValueTexts) {
    EXPECT_EQ(engine::Format("{0} / {1} {2}", 30.0f, 100.0f, true), "30 / 100 true");
    // Neither {1}, which has no argument, nor the lone brace is an error here; both are copied
    // through.
    EXPECT_EQ(engine::Format("{0} {1} {", 1), "1 {1} {");
}

}  // namespace
