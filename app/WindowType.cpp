/*
 * Gives the fixed spelling of a window id; the views point at string literals, so they stay valid
 * for the whole run.
 */
#include "app/WindowType.h"

namespace BaseModule::Tools {

std::string_view Name(WindowType type) {
    switch (type) {
        case WindowType::License:
            return "License";
        case WindowType::Game:
            return "Game";
        case WindowType::Result:
            return "Result";
        case WindowType::Order:
            return "Order";
        case WindowType::Bake:
            return "Bake";
        case WindowType::Store:
            return "Store";
        case WindowType::UnlockPan:
            return "UnlockPan";
        case WindowType::UnlockDecor:
            return "UnlockDecor";
        case WindowType::Serve:
            return "Serve";
        case WindowType::Progress:
            return "Progress";
    }
    // Reached by a number cast to the enum without a matching member: 9 gives "Progress", 10 an
    // empty view.
    return {};
}

}  // namespace BaseModule::Tools
