/*
 * Numbers the decorations from 1 and lists them; UserData stores these numbers in the profile, so
 * existing members must keep theirs.
 */
#pragma once

#include <array>

enum class DecorationType {
    Decoration1 = 1,
    Decoration2 = 2,
    Decoration3 = 3,
    Decoration4 = 4,
    Decoration5 = 5,
};

// Every member, in ascending order.
constexpr std::array<DecorationType, 5> AllDecorationTypes() {
    return {DecorationType::Decoration1, DecorationType::Decoration2, DecorationType::Decoration3,
            DecorationType::Decoration4, DecorationType::Decoration5};
}
