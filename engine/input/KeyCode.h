#pragma once

#include <optional>
#include <string_view>

namespace engine {

// Keyboard keys the game and the scripts can name. The device back button arrives as Escape.
enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::F12) + 1;

// Lower-case name as scripts write it: "escape", "a", "0", "f1", "up".
std::string_view ToString(KeyCode key);

// Case-insensitive; also takes "back" (the device back button), "enter", "alpha0"...
// and "uparrow"... No value for unknown names and for "none".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
