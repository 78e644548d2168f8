#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Color32.h"
#include "game/DirtyRows.h"
#include "game/DiscKernel.h"
#include "game/PaintDrop.h"

namespace Assets::Scripts {

// The paintable pixels of one pancake part: drops of batter grow into discs painted into a
// 256 x 256 buffer that starts transparent, with running counts of painted and correct pixels.
class PaintSurface {
public:
    static constexpr float MaxScale = 4.0f;
    static constexpr int DropRadius = 8;
    static constexpr int TextureSize = PaintTextureSize;

    PaintSurface();

    engine::Color32 correctColor{255, 255, 255, 255};

    int32_t CorrectPixels() const { return _counters.correctPixels; }
    int32_t TotalPixels() const { return _counters.totalPixels; }

    // Row-ordered: index = row * 256 + column, row 0 at texture coordinate v = 0.
    std::span<const engine::Color32> Pixels() const { return _pixels; }
    const std::vector<PaintDrop>& Drops() const { return _drops; }

    // Adds a drop at texture coordinates u, v in 0..1; it paints only as it grows.
    void AddDrop(float u, float v, engine::Color32 color);

    // One frame of growth. True when the frame started with drops: the caller then uploads
    // the rows from TakeDirtyRows().
    bool Grow(float frameSeconds);

    // Paints the drop's disc of its current radius.
    void Spread(const PaintDrop& drop);

    // Stops every growing drop; what was painted stays.
    void ClearDrops() { _drops.clear(); }

    // The rows painted since the last call.
    DirtyRows TakeDirtyRows();

private:
    PaintCanvas Canvas();

    std::vector<engine::Color32> _pixels;
    std::vector<PaintDrop> _drops;
    PaintCounters _counters;
    DirtyRows _dirtyRows;
};

}  // namespace Assets::Scripts
