/*
 * Paints one disc pixel by pixel and keeps both counts by comparing each pixel's old colour with
 * the new one.
 */
#include "tests/game/paint/LiteralDisc.h"

namespace paint_test {

namespace {
bool SameRgb(engine::Color32 a, engine::Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}
}  // namespace

void LiteralSurface::Spread(float x, float y, int32_t r, engine::Color32 color) {
    const int64_t cx = static_cast<int32_t>(x);
    const int64_t cy = static_cast<int32_t>(y);
    // 64 bits keep cy * 256 from overflowing for any int32_t centre.
    const int64_t centre = cy * 256 + cx;
    // Painting the centre first means the loop finds the new colour there, so it changes neither
    // count, unless alpha is 0 and the pixel still counts as blank.
    if (centre >= 0 && centre < 65536)
        pixels[centre] = color;
    if (r <= 0)
        return;
    for (int64_t dx = -r; dx < r; ++dx) {
        for (int64_t dy = -r; dy < r; ++dy) {
            const int64_t index = (cy + dy) * 256 + (cx + dx);
            if (dx * dx + dy * dy <= int64_t{r} * r && index >= 0 && index <= 65535) {
                const engine::Color32 old = pixels[index];
                if (old.a == 0)
                    totalPixels += 1;
                if (SameRgb(old, correctColor) && !SameRgb(color, correctColor))
                    correctPixels -= 1;
                if (!SameRgb(old, correctColor) && SameRgb(color, correctColor))
                    correctPixels += 1;
                pixels[index] = color;
            }
        }
    }
}

}  // namespace paint_test
