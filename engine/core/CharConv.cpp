/*
 * Converts floating-point numbers to text with fmt and back with fast_float. Writing splits fmt's
 * shortest digits into a Decimal, lays it out in fixed and scientific form, and copies the shorter
 * into the caller's range. Reading shares one template for float and double, which adds a range
 * check to fast_float's result.
 */
#include "engine/core/CharConv.h"

#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <system_error>

#include <fast_float/fast_float.h>
#include <fmt/format.h>

namespace engine::charconv {

namespace {

// Copies the whole text or nothing. No terminating zero is written, so the end is known only from
// the returned ptr.
std::to_chars_result Put(char* first, char* last, std::string_view text) {
    if (last - first < static_cast<std::ptrdiff_t>(text.size()))
        return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

// The value as 0.DIGITS x 10^point, from fmt's shortest round-trip text.
struct Decimal {
    std::string digits;
    int point = 0;
};

// Expects text without a sign. "1.5e-07" has its dot at 1 and exponent -7, so it gives digits "15"
// and point -6.
Decimal Split(std::string_view text) {
    Decimal d;
    const auto e = text.find('e');
    const std::string_view mantissa = text.substr(0, e);
    const int exponent =
        e == std::string_view::npos ? 0 : std::stoi(std::string(text.substr(e + 1)));
    const auto dot = mantissa.find('.');
    d.point = static_cast<int>(dot == std::string_view::npos ? mantissa.size() : dot) + exponent;
    for (char c : mantissa)
        if (c != '.')
            d.digits += c;
    // Each leading zero dropped moves the point: "0.05" starts as "005" with point 1 and ends as
    // "5" with point -1. Zero itself returns with empty digits, which must not reach Scientific,
    // as it reads digits[0].
    const auto lead = d.digits.find_first_not_of('0');
    if (lead == std::string::npos)
        return {};
    d.digits.erase(0, lead);
    d.point -= static_cast<int>(lead);
    d.digits.erase(d.digits.find_last_not_of('0') + 1);
    return d;
}

std::string Scientific(const Decimal& d) {
    std::string out(1, d.digits[0]);
    if (d.digits.size() > 1)
        out += '.' + d.digits.substr(1);
    const int exponent = d.point - 1;
    out += exponent < 0 ? "e-" : "e+";
    const std::string magnitude = std::to_string(std::abs(exponent));
    if (magnitude.size() < 2)
        out += '0';
    return out + magnitude;
}

// With digits "15", point -1 gives 0.015, point 1 gives 1.5 and point 4 gives 1500.
std::string Fixed(const Decimal& d) {
    const int size = static_cast<int>(d.digits.size());
    if (d.point <= 0)
        return "0." + std::string(-d.point, '0') + d.digits;
    if (d.point < size)
        return d.digits.substr(0, d.point) + '.' + d.digits.substr(d.point);
    return d.digits + std::string(d.point - size, '0');
}

template <class T>
std::from_chars_result Parse(const char* first, const char* last, T& value) {
    T parsed{};
    const auto result = fast_float::from_chars(first, last, parsed);
    if (result.ec != std::errc())
        return {result.ptr, result.ec};
    // Like std::from_chars: a finite text that does not fit is out of range, value untouched.
    const std::string_view text(first, result.ptr - first);
    // Only a spelt-out infinity or nan contains these letters, so "inf" is accepted while "1e999"
    // is out of range.
    const bool literal = text.find_first_of("iInN") != std::string_view::npos;
    // Looks at the mantissa alone: "0e5" is a true zero, but "1e-999" is a nonzero value that
    // vanished.
    const bool nonzero = text.substr(0, text.find_first_of("eE")).find_first_of("123456789") !=
                         std::string_view::npos;
    if ((std::isinf(parsed) && !literal) || (parsed == 0 && nonzero))
        return {result.ptr, std::errc::result_out_of_range};
    value = parsed;
    return {result.ptr, std::errc()};
}

}  // namespace

std::to_chars_result ShortestFloat(char* first, char* last, double value, bool single) {
    // The cast matters: the double nearest to 0.1f would print as 0.10000000149011612.
    std::string text =
        single ? fmt::format("{}", static_cast<float>(value)) : fmt::format("{}", value);
    if (!std::isfinite(value))
        return Put(first, last, text);
    std::string sign;
    if (!text.empty() && text[0] == '-') {
        sign = "-";
        text.erase(0, 1);
    }
    const Decimal d = Split(text);
    if (d.digits.empty())
        return Put(first, last, sign + "0");
    // std::to_chars' plain form: the shorter of fixed and scientific, fixed on a tie.
    // A whole number in fixed form is written exactly, as std does, not padded with zeros.
    std::string fixed = Fixed(d);
    // For 2^60 the shortest digits padded with zeros would give 1152921504606847000; the exact
    // value is 1152921504606846976.
    if (d.point >= static_cast<int>(d.digits.size()))
        fixed = single ? fmt::format("{:.0f}", std::fabs(static_cast<float>(value)))
                       : fmt::format("{:.0f}", std::fabs(value));
    const std::string scientific = Scientific(d);
    // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05 and
    // turns scientific.
    return Put(first, last, sign + (fixed.size() <= scientific.size() ? fixed : scientific));
}

std::from_chars_result ParseFloat(const char* first, const char* last, double& value) {
    return Parse(first, last, value);
}

std::from_chars_result ParseFloat(const char* first, const char* last, float& value) {
    return Parse(first, last, value);
}

}  // namespace engine::charconv
