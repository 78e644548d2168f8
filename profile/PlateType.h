/*
 * Numbers the plates and lists them; the numbers are saved in profiles, and a new plate needs both
 * a member and a place in the list.
 */
#pragma once

#include <array>

enum class PlateType {
    Plate1 = 1,
    Plate2 = 2,
    Plate3 = 3,
    Plate4 = 4,
    Plate5 = 5,
    Plate6 = 6,
    Plate7 = 7,
    Plate8 = 8,
    Plate9 = 9,
};

// Every member, in ascending order.
constexpr std::array<PlateType, 9> AllPlateTypes() {
    return {PlateType::Plate1, PlateType::Plate2, PlateType::Plate3,
            PlateType::Plate4, PlateType::Plate5, PlateType::Plate6,
            PlateType::Plate7, PlateType::Plate8, PlateType::Plate9};
}
