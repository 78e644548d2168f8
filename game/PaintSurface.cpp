/*
 * Grows queued drops and paints them as discs into the pixel buffer. AddDrop queues a drop; each
 * Grow enlarges the queue, repaints through Spread those whose whole-pixel radius changed and
 * removes the finished ones. The caller then fetches the rows to upload with TakeDirtyRows, which
 * also resets them.
 */
#include "game/PaintSurface.h"

#include <cmath>

namespace Assets::Scripts {

namespace {

constexpr float GrowthPerSecond = 3.0f;
constexpr float RemoveDistance = 0.1f;

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// A centre that does not fit in 32 bits (or is not a number) is nowhere near the buffer.
bool ToPixel(float coordinate, int32_t& pixel) {
    constexpr float Limit = 2147483648.0f;
    // Negated so that NaN, which fails the comparison, is refused too. The test must precede the
    // cast, which is undefined for values that do not fit.
    if (!(std::fabs(coordinate) < Limit))
        return false;
    pixel = static_cast<int32_t>(coordinate);
    return true;
}

}  // namespace

PaintSurface::PaintSurface() : _pixels(PaintPixelCount) {}

void PaintSurface::AddDrop(float u, float v, engine::Color32 color) {
    PaintDrop drop;
    drop.texCoords = {u * TextureSize, v * TextureSize};
    drop.scale = 1.0f;
    drop.color = color;
    // Matches scale 1, so nothing is painted until the radius reaches 9.
    drop.radius = DropRadius;
    _drops.push_back(drop);
}

bool PaintSurface::Grow(float frameSeconds) {
    if (_drops.empty())
        return false;
    // A negative or broken frame time would shrink drops; such a frame grows nothing.
    const float step = frameSeconds > 0.0f ? GrowthPerSecond * frameSeconds : 0.0f;
    for (PaintDrop& drop : _drops) {
        drop.scale = MoveTowards(drop.scale, MaxScale, step);
        // Cut to whole pixels: scale 1.05 gives 8 and paints nothing, 1.15 gives 9.
        const auto radius = static_cast<int32_t>(drop.scale * static_cast<float>(DropRadius));
        if (radius != drop.radius) {
            drop.radius = radius;
            Spread(drop);
        }
    }
    // A drop is finished within about 0.1 of scale 4, roughly a second after it fell. Removal
    // follows painting, so its last size is in the buffer.
    std::erase_if(_drops, [](const PaintDrop& drop) {
        return !(std::fabs(drop.scale - MaxScale) > RemoveDistance);
    });
    // Also true when the last drop has just finished, so that its rows are still uploaded.
    return true;
}

void PaintSurface::Spread(const PaintDrop& drop) {
    int32_t cx = 0;
    int32_t cy = 0;
    if (!ToPixel(drop.texCoords.x, cx) || !ToPixel(drop.texCoords.y, cy))
        return;
    PaintDisc(Canvas(), cx, cy, drop.radius, drop.color);
}

DirtyRows PaintSurface::TakeDirtyRows() {
    DirtyRows rows = _dirtyRows;
    _dirtyRows.Clear();
    return rows;
}

PaintCanvas PaintSurface::Canvas() {
    return {std::span<engine::Color32, PaintPixelCount>(_pixels.data(), PaintPixelCount),
            correctColor, _counters, _dirtyRows};
}

}  // namespace Assets::Scripts
