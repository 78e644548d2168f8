#pragma once

#include <string_view>

namespace BaseModule::Tools {

// Window ids. Windows carry them as plain integers.
enum class WindowType : int {
    License = 0,
    Game = 1,
    Result = 2,
    Order = 3,
    Bake = 4,
    Store = 5,
    UnlockPan = 6,
    UnlockDecor = 7,
    Serve = 8,
    Progress = 9,
};

// The member's name ("Order"), the one spelling logs and tools use; empty for a number that
// names no window.
std::string_view Name(WindowType type);

}  // namespace BaseModule::Tools
