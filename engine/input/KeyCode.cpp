/*
 * Converts between key codes and their script names through one table whose order must match the
 * enumeration, since the position is the code. Reading a name lowers its case, strips a digit
 * key's prefix, and then tries the aliases before the table.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <string>

namespace engine {

namespace {

// Indexed by the enumeration's value.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "none", "escape", "return", "space", "backspace", "tab", "up",  "down", "left", "right",
    "a",    "b",      "c",      "d",     "e",         "f",   "g",   "h",    "i",    "j",
    "k",    "l",      "m",      "n",     "o",         "p",   "q",   "r",    "s",    "t",
    "u",    "v",      "w",      "x",     "y",         "z",   "0",   "1",    "2",    "3",
    "4",    "5",      "6",      "7",     "8",         "9",   "f1",  "f2",   "f3",   "f4",
    "f5",   "f6",     "f7",     "f8",    "f9",        "f10", "f11", "f12",
};

struct Alias {
    std::string_view name;
    KeyCode key;
};

// Extra spellings for reading only: "esc" gives Escape, which ToString writes as "escape".
constexpr std::array kAliases = {
    Alias{"back", KeyCode::Escape},           Alias{"esc", KeyCode::Escape},
    Alias{"enter", KeyCode::Return},          Alias{"uparrow", KeyCode::UpArrow},
    Alias{"downarrow", KeyCode::DownArrow},   Alias{"leftarrow", KeyCode::LeftArrow},
    Alias{"rightarrow", KeyCode::RightArrow},
};

constexpr std::string_view kAlphaPrefix = "alpha";

}  // namespace

std::string_view ToString(KeyCode key) {
    const auto index = static_cast<size_t>(key);
    // A negative value becomes a huge index in the cast, so it also ends as "unknown".
    return index < kNames.size() ? kNames[index] : std::string_view("unknown");
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    std::string lower(name);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // A view into lower, which must outlive it; the prefix can then be dropped without copying.
    std::string_view key = lower;
    // "alpha3" is the digit key 3, as the enumeration spells it.
    if (key.size() == kAlphaPrefix.size() + 1 && key.starts_with(kAlphaPrefix)) {
        key.remove_prefix(kAlphaPrefix.size());
        // Without this check "alphab" would be cut to "b" and accepted as a letter key.
        if (key[0] < '0' || key[0] > '9') {
            return std::nullopt;
        }
    }
    for (const Alias& alias : kAliases) {
        if (alias.name == key) {
            return alias.key;
        }
    }
    // Starts at 1 so that "none" is not found.
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == key) {
            return static_cast<KeyCode>(i);
        }
    }
    return std::nullopt;
}

}  // namespace engine
