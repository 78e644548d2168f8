/*
 * Numbers the pans and lists them in the order in which UserData looks for the next locked one.
 */
#pragma once

#include <array>

enum class PanType {
    Pan1 = 1,
    Pan2 = 2,
    Pan3 = 3,
    Pan4 = 4,
    Pan5 = 5,
    Pan6 = 6,
};

// Every member, in ascending order.
constexpr std::array<PanType, 6> AllPanTypes() {
    return {PanType::Pan1, PanType::Pan2, PanType::Pan3,
            PanType::Pan4, PanType::Pan5, PanType::Pan6};
}
