/*
 * Checks the lookup from text to key code and its agreement with the reverse conversion. A table
 * pins down the accepted spellings, the aliases and the rejected names, which must give an empty
 * optional. A loop then sends key values through ToString and back, so a key whose printed name
 * the parser does not know fails here.
 */
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

using engine::KeyCode;
using engine::KeyCodeFromName;

TEST(KeyCodeTest, NamesAreCaseInsensitiveWithAliases) {
    const struct {
        const char* name;
        std::optional<KeyCode> key;
    } cases[] = {
        {"escape", KeyCode::Escape},
        {"ESCAPE", KeyCode::Escape},
        {"back", KeyCode::Escape},
        {"Esc", KeyCode::Escape},
        {"return", KeyCode::Return},
        {"Enter", KeyCode::Return},
        {"space", KeyCode::Space},
        {"backspace", KeyCode::Backspace},
        {"tab", KeyCode::Tab},
        {"up", KeyCode::UpArrow},
        {"LeftArrow", KeyCode::LeftArrow},
        {"a", KeyCode::A},
        {"Z", KeyCode::Z},
        {"0", KeyCode::Alpha0},
        {"alpha9", KeyCode::Alpha9},
        {"Alpha5", KeyCode::Alpha5},
        {"f1", KeyCode::F1},
        {"F12", KeyCode::F12},
        {"f13", std::nullopt},
        {"none", std::nullopt},
        {"", std::nullopt},
        {"alphax", std::nullopt},
        {"alpha", std::nullopt},
        {"10", std::nullopt},
        {"jump", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(KeyCodeFromName(c.name), c.key);
    }
}

TEST(KeyCodeTest, EveryKeyReadsBackFromItsName) {
    // The loop casts plain integers, so it relies on the enumerators running without gaps from 1
    // to kKeyCodeCount - 1. Value 0 is left out.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto key = static_cast<KeyCode>(i);
        SCOPED_TRACE(engine::ToString(key));
        EXPECT_EQ(KeyCodeFromName(engine::ToString(key)), key);
    }
}

}  // namespace
