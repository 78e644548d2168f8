#include "engine/text/SmallTextCase.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/io/FileReader.h"
#include "engine/platform/Resources.h"
#include "engine/text/TextCase.h"
#include "support/Platform.h"

namespace {

using engine::SmallTextCase;
using engine::TextCase;

std::string Utf8(char32_t code) {
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

// The table stands in for ICU on the page, so it must give ICU's answer wherever it claims to
// know the letter, in the languages whose rules it knows, and leave every other letter alone.
TEST(SmallTextCaseTest, AgreesWithIcuOnEveryLetterOfItsBlocks) {
    SKIP_ON_THE_WEB("ICU to hold it to: its TextCase is this table");
    for (const char* language : {"", "en", "tr", "az_AZ"})
        for (char32_t code = 0; code <= 0x52F; ++code) {
            const std::string letter = Utf8(code);
            ASSERT_EQ(SmallTextCase::ToUpper(letter, language), TextCase::ToUpper(letter, language))
                << "U+" << std::hex << static_cast<uint32_t>(code) << " in " << language;
        }
    for (const char* beyond : {"\u0561", "\u10D0", "\u1F00", "\u24D0", "\uFF41", "\U00010428"})
        EXPECT_EQ(SmallTextCase::ToUpper(beyond), beyond);
}

TEST(SmallTextCaseTest, AgreesWithIcuOnEveryTextTheGameShows) {
    SKIP_ON_THE_WEB("ICU to hold it to: its TextCase is this table");
    for (const char* language : {"en", "ru"}) {
        const auto file = engine::Resources::Path(std::string("Localization/localizedText_") +
                                                  language + ".json");
        const engine::FileReader::Result read = engine::FileReader::Read(file);
        ASSERT_TRUE(read.ok()) << file << ": " << read.reason;
        const nlohmann::json table = nlohmann::json::parse(read.contents);
        ASSERT_FALSE(table.at("items").empty()) << file;
        for (const nlohmann::json& item : table.at("items")) {
            const std::string text = item.at("value").get<std::string>();
            EXPECT_EQ(SmallTextCase::ToUpper(text), TextCase::ToUpper(text, language))
                << language << ": " << text;
        }
    }
}

TEST(SmallTextCaseTest, TextThatIsNotUtf8ComesBackUnchanged) {
    for (const std::string& broken : {
             std::string("ab\xff cd"),         // a byte no character starts with
             std::string("ab\xd0"),            // cut short
             std::string("\xc0\xaf"),          // overlong "/"
             std::string("\xed\xa0\x80 a"),    // a surrogate
             std::string("\xf4\x90\x80\x80"),  // past U+10FFFF
             std::string("a\xd0\x41"),         // a lead byte before a plain letter
         })
        EXPECT_EQ(SmallTextCase::ToUpper(broken), broken);
}

}  // namespace
