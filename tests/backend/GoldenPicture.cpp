/*
 * Shrinks screenshots by averaging blocks of pixels and compares two of them exactly, channel by
 * channel. Both methods fill a row-by-row pixel buffer and hand it to a new Screenshot, leaving
 * their inputs unchanged. Compare also counts the changed pixels and draws where they are.
 */
#include "tests/backend/GoldenPicture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

using engine::Color32;
using engine::backend::Screenshot;

Screenshot GoldenPicture::Shrink(const Screenshot& picture, int factor) {
    // Whole blocks only: at factor 3 a width of 1000 gives 333, and the last column is left out.
    // The factor must be at least 1.
    const int width = picture.width() / factor, height = picture.height() / factor;
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    const int area = factor * factor;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            int sum[4] = {};
            for (int dy = 0; dy < factor; ++dy)
                for (int dx = 0; dx < factor; ++dx) {
                    const Color32 c = picture.Pixel(x * factor + dx, y * factor + dy);
                    sum[0] += c.r;
                    sum[1] += c.g;
                    sum[2] += c.b;
                    sum[3] += c.a;
                }
            auto mean = [&](int channel) {
                // Adding half the area rounds to nearest: at factor 3 a sum of 13 gives 17 / 9 =
                // 1, and 14 gives 18 / 9 = 2.
                return static_cast<uint8_t>((sum[channel] + area / 2) / area);
            };
            pixels[static_cast<size_t>(y) * width + x] = {mean(0), mean(1), mean(2), mean(3)};
        }
    return Screenshot(width, height, std::move(pixels));
}

GoldenPicture::Difference GoldenPicture::Compare(const Screenshot& expected,
                                                 const Screenshot& actual) {
    Difference difference;
    const int width = expected.width(), height = expected.height();
    // Leaves before the loop, which reads both pictures at the expected one's coordinates.
    if (actual.width() != width || actual.height() != height) {
        difference.changedPixels = width * height;
        difference.largestChange = 255;
        difference.picture = expected;
        return difference;
    }
    std::vector<Color32> pixels(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Color32 a = expected.Pixel(x, y), b = actual.Pixel(x, y);
            // The largest change of a single channel, not their sum: changes of 2, 5, 0 and 0 give
            // 5. Alpha counts as well.
            const int moved = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g),
                                        std::abs(a.b - b.b), std::abs(a.a - b.a)});
            Color32& out = pixels[static_cast<size_t>(y) * width + x];
            if (moved > 0) {
                ++difference.changedPixels;
                difference.largestChange = std::max(difference.largestChange, moved);
                out = {255, 0, 0, 255};
            } else {
                // Squeezes brightness into a pale band, from 160 for black to 160 + 765 / 12 = 223
                // for white, so the red stands out.
                const auto grey = static_cast<uint8_t>(160 + (a.r + a.g + a.b) / 12);
                out = {grey, grey, grey, 255};
            }
        }
    difference.picture = Screenshot(width, height, std::move(pixels));
    return difference;
}
