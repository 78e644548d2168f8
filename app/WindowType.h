#pragma once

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

}  // namespace BaseModule::Tools
