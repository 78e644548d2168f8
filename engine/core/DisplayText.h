#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

// A value as a player reads it: numbers in their short form with six significant digits, so
// whole ones have no decimal part ("40", "0.5") and binary noise does not show ("30" for
// 0.3f * 100); "true"/"false" for flags; integers and text as they are; anything else through
// its stream output.
class DisplayText {
public:
    static std::string Of(bool value) { return value ? "true" : "false"; }
    static std::string Of(double value);
    static std::string Of(char value) { return std::string(1, value); }

    template <class T>
    static std::string Of(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>) {
            return std::string(std::string_view(value));
        } else if constexpr (std::is_floating_point_v<T>) {
            return Of(static_cast<double>(value));
        } else if constexpr (std::is_integral_v<T>) {
            return std::to_string(value);
        } else if constexpr (std::is_enum_v<T>) {
            return std::to_string(static_cast<std::underlying_type_t<T>>(value));
        } else {
            std::ostringstream out;
            out << value;
            return out.str();
        }
    }
};

}  // namespace engine
