#pragma once

#include <cstdint>

namespace engine {

// A pixel: four 8-bit channels, laid out r, g, b, a in memory.
struct Color32 {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    friend constexpr bool operator==(const Color32&, const Color32&) = default;
};

static_assert(sizeof(Color32) == 4, "a pixel buffer is an array of 4-byte colours");

}  // namespace engine
