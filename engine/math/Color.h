/*
 * Defines the float colour used for arithmetic and its conversions to and from the 8-bit Color32.
 * Operators and LerpUnclamped leave results unclamped, so values can pass outside 0..1 until
 * ToColor32 brings them back into range.
 */
#pragma once

#include <cstdint>
#include <iosfwd>

#include "engine/math/Color32.h"
#include "engine/math/Mathf.h"

namespace engine {

// A colour with four float channels, nominally 0..1 (arithmetic may leave that range).
// Default-constructed it is transparent black.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 0.0f;

    constexpr Color() = default;
    // Three channels give an opaque colour, unlike the default constructor, whose alpha is 0.
    constexpr Color(float r_, float g_, float b_) : r(r_), g(g_), b(b_), a(1.0f) {}
    constexpr Color(float r_, float g_, float b_, float a_) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color yellow() { return {1.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    // Perceived brightness of the colour (alpha ignored).
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }

    // Alpha takes part like the other channels: white plus white has alpha 2, and white minus
    // white is fully transparent.
    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    // Channel by channel, as a tint.
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    // Scales alpha as well, so halving an opaque colour also makes it half transparent.
    friend constexpr Color operator*(Color c, float s) {
        return {c.r * s, c.g * s, c.b * s, c.a * s};
    }
    friend constexpr Color operator*(float s, Color c) { return c * s; }
    // Dividing by zero is not checked and gives infinities, or NaN for channels that are 0.
    friend constexpr Color operator/(Color c, float s) {
        return {c.r / s, c.g / s, c.b / s, c.a / s};
    }
    // Compares the floats exactly, so nearly equal colours differ and a NaN channel makes a colour
    // unequal to itself.
    friend constexpr bool operator==(Color, Color) = default;

    // A t outside 0..1 extrapolates: from black to white, t = 2 gives r, g and b of 2 and alpha 1.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {Mathf::LerpUnclamped(x.r, y.r, t), Mathf::LerpUnclamped(x.g, y.g, t),
                Mathf::LerpUnclamped(x.b, y.b, t), Mathf::LerpUnclamped(x.a, y.a, t)};
    }
    // Clamps t, not the channels; end colours outside 0..1 stay outside.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
};

// Each channel clamped to 0..1, scaled to 0..255 and rounded to the nearest integer (halves to
// even); NaN becomes 0.
inline uint8_t ToColor32Channel(float channel) {
    // Clamping first keeps the rounded value within 0..255, so the cast cannot wrap. For 0.5 the
    // product is 127.5, a half, which goes to the even 128.
    return static_cast<uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
}

inline Color32 ToColor32(Color c) {
    return {ToColor32Channel(c.r), ToColor32Channel(c.g), ToColor32Channel(c.b),
            ToColor32Channel(c.a)};
}

// Each 8-bit channel divided by 255.
constexpr Color ToColor(Color32 c) {
    // Converting back with ToColor32 restores the same bytes, as the float error is far below half
    // a step.
    return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f};
}

std::ostream& operator<<(std::ostream& out, Color c);
std::ostream& operator<<(std::ostream& out, Color32 c);

}  // namespace engine
