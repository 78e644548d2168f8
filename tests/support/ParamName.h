#pragma once

#include <cmath>
#include <string>

#include "engine/core/CharConv.h"

namespace testing_support {

// Parameterised test names may hold only letters, digits and underscores, so a number is
// written as "Minus2_5" for -2.5, "3e09" for 3e+09, "Inf" and "NaN". Floats take their shortest
// exact form, so values either side of a half keep names of their own.
inline std::string NumberName(float value) {
    if (std::isnan(value))
        return "NaN";
    std::string name = value < 0 ? "Minus" : "";
    if (std::isinf(value))
        return name + "Inf";
    char digits[32];
    const auto end = engine::ToChars(digits, digits + sizeof digits, std::fabs(value)).ptr;
    for (const char* c = digits; c != end; ++c) {
        if (*c == '.')
            name += '_';
        else if (*c == '-')
            name += "Minus";
        else if (*c != '+')
            name += *c;
    }
    return name;
}

inline std::string NumberName(int value) {
    return value < 0 ? "Minus" + std::to_string(-static_cast<long long>(value))
                     : std::to_string(value);
}

}  // namespace testing_support
