#pragma once

#include <charconv>
#include <type_traits>

namespace engine {

// std::to_chars and std::from_chars for every arithmetic type. The browser's C++ library
// (libc++ 13) has them for whole numbers only; there floats go through the portable forms
// below, which give the same text and the same values.
namespace charconv {
std::to_chars_result ShortestFloat(char* first, char* last, double value, bool single);
std::from_chars_result ParseFloat(const char* first, const char* last, double& value);
std::from_chars_result ParseFloat(const char* first, const char* last, float& value);
}  // namespace charconv

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool kStdFloatCharConv = true;
#else
inline constexpr bool kStdFloatCharConv = false;
#endif

template <class T>
std::to_chars_result ToChars(char* first, char* last, T value) {
    if constexpr (std::is_floating_point_v<T> && !kStdFloatCharConv)
        return charconv::ShortestFloat(first, last, value, std::is_same_v<T, float>);
    else
        return std::to_chars(first, last, value);
}

template <class T>
std::from_chars_result FromChars(const char* first, const char* last, T& value) {
    if constexpr (std::is_floating_point_v<T> && !kStdFloatCharConv)
        return charconv::ParseFloat(first, last, value);
    else
        return std::from_chars(first, last, value);
}

}  // namespace engine
