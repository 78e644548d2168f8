#pragma once

#include <array>
#include <cmath>
#include <cstdint>

namespace Assets::Scripts {

// Radii the width table covers: every radius a drop reaches, with room to spare.
inline constexpr int TableRadius = 128;

constexpr int WidthOffset(int r) {
    return r * (r + 1) / 2;
}

// The largest w with w^2 + dy^2 <= r^2, for |dy| <= r.
inline int32_t HalfWidth(int64_t r, int64_t dy) {
    const int64_t square = r * r - dy * dy;
    auto w = static_cast<int64_t>(std::sqrt(static_cast<double>(square)));
    while (w * w > square)
        --w;
    while ((w + 1) * (w + 1) <= square)
        ++w;
    return static_cast<int32_t>(w);
}

// widths[WidthOffset(r) + |dy|] = HalfWidth(r, dy), built at compile time.
constexpr auto MakeWidths() {
    std::array<uint8_t, WidthOffset(TableRadius + 1)> widths{};
    for (int r = 0; r <= TableRadius; ++r) {
        int w = r;
        for (int d = 0; d <= r; ++d) {
            while (w * w > r * r - d * d)
                --w;
            widths[WidthOffset(r) + d] = static_cast<uint8_t>(w);
        }
    }
    return widths;
}

inline constexpr auto Widths = MakeWidths();

// The pixels of the disc of each radius the table covers: rows -r .. r - 1, each running from
// -w to min(w, r - 1).
constexpr auto MakeDiscAreas() {
    std::array<int32_t, TableRadius + 1> areas{};
    for (int r = 1; r <= TableRadius; ++r) {
        for (int dy = -r; dy < r; ++dy) {
            const int w = Widths[WidthOffset(r) + (dy < 0 ? -dy : dy)];
            areas[r] += w + (w < r - 1 ? w : r - 1) + 1;
        }
    }
    return areas;
}

inline constexpr auto DiscAreas = MakeDiscAreas();

// -d^2 for every row distance d the table covers.
constexpr auto MakeNegatedSquares() {
    std::array<int32_t, TableRadius + 1> squares{};
    for (int d = 0; d <= TableRadius; ++d)
        squares[d] = -d * d;
    return squares;
}

inline constexpr auto NegatedSquares = MakeNegatedSquares();

}  // namespace Assets::Scripts
