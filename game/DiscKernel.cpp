// Compiled once per instruction set that Highway targets here; the first call picks the best
// one the CPU has.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "game/DiscKernel.cpp"
#if defined(__arm__) && !defined(__ARM_NEON)
// GCC cannot switch 32-bit ARM code to NEON one function at a time, so a build without NEON
// has the portable code alone.
#define HWY_COMPILE_ONLY_STATIC 1
#endif
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include <algorithm>
#include <cstring>

#include "game/DiscColumns-inl.h"
#include "game/DiscKernel.h"
#include "game/DiscWidths.h"
#include "game/PaintLanes-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace Assets::Scripts::HWY_NAMESPACE {

namespace {

// Counts and fills the runs of one disc. Pixels are read and written as 32-bit words only
// through vector loads and stores, which may alias anything.
class RunPainter {
public:
    RunPainter(uint32_t fill, uint32_t want, uint32_t* end)
        : _counts(want), _others(want), _fills(hn::Set(PixelTag(), fill)), _end(end) {}

    HWY_INLINE void Paint(uint32_t* p, int32_t n) {
        const int32_t N = Width();
        if (n < N) {
            PaintShort(p, n);
            return;
        }
        // The last vector is read before anything is stored, so the read never waits on a
        // store it overlaps; its lanes that the loop below also covers are not counted.
        const int32_t whole = (n - 1) / N * N;
        _counts.Add(hn::LoadU(d, p + n - N),
                    hn::Not(hn::FirstN(d, static_cast<size_t>(whole + N - n))));
        for (int32_t i = 0; i < whole; i += N) {
            _counts.Add(hn::LoadU(d, p + i));
            hn::StoreU(_fills, d, p + i);
        }
        hn::StoreU(_fills, d, p + n - N);
    }

    // Two runs of the same length that do not overlap, in one loop: half the loop overhead
    // of painting them one after the other.
    HWY_INLINE void PaintPair(uint32_t* p, uint32_t* q, int32_t n) {
        const int32_t N = Width();
        if (n < N) {
            PaintShort(p, n);
            PaintShort(q, n);
            return;
        }
        const int32_t whole = (n - 1) / N * N;
        const LaneMask fresh = hn::Not(hn::FirstN(d, static_cast<size_t>(whole + N - n)));
        _counts.Add(hn::LoadU(d, p + n - N), fresh);
        _others.Add(hn::LoadU(d, q + n - N), fresh);
        for (int32_t i = 0; i < whole; i += N) {
            const Pixels a = hn::LoadU(d, p + i);
            const Pixels b = hn::LoadU(d, q + i);
            _counts.Add(a);
            _others.Add(b);
            hn::StoreU(_fills, d, p + i);
            hn::StoreU(_fills, d, q + i);
        }
        hn::StoreU(_fills, d, p + n - N);
        hn::StoreU(_fills, d, q + n - N);
    }

    RunCounts Counts() const {
        LaneCounts all = _counts;
        all.Merge(_others);
        return all.Total();
    }

private:
    // A run shorter than a vector: one whole vector inside the buffer that holds it (which is
    // far longer than a vector), with the lanes around the run written back as they were.
    void PaintShort(uint32_t* p, int32_t n) {
        const int32_t N = Width();
        uint32_t* const base = _end - p >= N ? p : p + n - N;
        const auto from = static_cast<size_t>(p - base);
        const LaneMask run =
            hn::AndNot(hn::FirstN(d, from), hn::FirstN(d, from + static_cast<size_t>(n)));
        const Pixels old = hn::LoadU(d, base);
        _counts.Add(old, run);
        hn::StoreU(hn::IfThenElse(run, _fills, old), d, base);
    }

    static constexpr PixelTag d{};
    // Lanes per vector: a constant on every target but the scalable ones.
    static HWY_INLINE int32_t Width() { return static_cast<int32_t>(hn::Lanes(d)); }

    LaneCounts _counts;
    LaneCounts _others;  // for the second run of a pair, so the two chains of additions overlap
    Pixels _fills;
    uint32_t* _end;
};

bool SameRgb(engine::Color32 a, engine::Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

// What the painted runs of a disc reached, for the counters and the dirty rows.
struct Reach {
    int64_t visited = 0;
    int64_t lowest = PaintPixelCount;
    int64_t end = 0;

    void Add(int64_t first, int64_t last) {
        visited += last - first;
        lowest = std::min(lowest, first);
        end = std::max(end, last);
    }
};

// The row through rowCentre: its run of pixels, clipped to the buffer in linear index space.
HWY_INLINE void PaintClipped(RunPainter& painter, Reach& reach, uint32_t* pixels, int64_t rowCentre,
                             int32_t w, int32_t r) {
    const int64_t first = std::max<int64_t>(rowCentre - w, 0);
    const int64_t last = std::min<int64_t>(rowCentre + std::min(w, r - 1) + 1, PaintPixelCount);
    if (first >= last)
        return;
    painter.Paint(pixels + first, static_cast<int32_t>(last - first));
    reach.Add(first, last);
}

void Record(const PaintCanvas& canvas, RunCounts counts, int64_t visited, engine::Color32 color) {
    canvas.counters.totalPixels += counts.blank;
    canvas.counters.correctPixels += SameRgb(color, canvas.correctColor)
                                         ? static_cast<int32_t>(visited) - counts.correct
                                         : -counts.correct;
}

}  // namespace

void PaintDiscRows(const PaintCanvas& canvas, int32_t cx, int32_t cy, int32_t r,
                   engine::Color32 color) {
    auto* pixels = reinterpret_cast<uint32_t*>(canvas.pixels.data());
    const uint32_t fill = PixelWord(color);
    const uint32_t want = PixelWord(canvas.correctColor);
    const int64_t centre = int64_t{cy} * PaintTextureSize + cx;
    const bool centreInside = centre >= 0 && centre < PaintPixelCount;
    if (centreInside)
        std::memcpy(pixels + centre, &fill, sizeof fill);
    if (r <= 0) {
        if (centreInside) {
            const int row = static_cast<int>(centre / PaintTextureSize);
            canvas.dirtyRows.Mark(row, row);
        }
        return;
    }

    // Runs (or columns) are painted one after another, each reading what those before it wrote.
    // That matches the rule's column-by-column order exactly: every visit writes the same colour,
    // so a pixel's first visit sees its old value and any later one (rows of radii above 128
    // overlap through the row wrap) sees the new colour, whichever order they come in. The
    // centre, written above, is likewise seen as the new colour, and its row is among those
    // the runs reach (row 0's run holds it).
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
    if (centreInside && r <= TableRadius) {
        if (const auto counts = PaintColumns(pixels, centre, r, fill, want)) {
            Record(canvas, *counts, DiscAreas[static_cast<size_t>(r)], color);
            // Row -r holds the centre column alone; row r - 1 ends furthest right.
            const int64_t last = centre + int64_t{r - 1} * PaintTextureSize +
                                 std::min<int32_t>(Widths[WidthOffset(r) + r - 1], r - 1);
            canvas.dirtyRows.Mark(static_cast<int>(centre / PaintTextureSize) - r,
                                  static_cast<int>(last / PaintTextureSize));
            return;
        }
    }
#endif
    RunPainter painter(fill, want, pixels + PaintPixelCount);
    Reach reach;
    if (r > TableRadius) {
        // Only rows within reach of the buffer; the bounds are loose by one row either way.
        const int64_t dyLow = std::max<int64_t>(-r, (-centre - r) / PaintTextureSize - 1);
        const int64_t dyHigh =
            std::min<int64_t>(r, (PaintPixelCount - centre + r) / PaintTextureSize + 2);
        for (int64_t dy = dyLow; dy < dyHigh; ++dy)
            PaintClipped(painter, reach, pixels, centre + dy * PaintTextureSize, HalfWidth(r, dy),
                         r);
    } else {
        const uint8_t* widths = Widths.data() + WidthOffset(r);
        PaintClipped(painter, reach, pixels, centre - int64_t{r} * PaintTextureSize, widths[r], r);
        PaintClipped(painter, reach, pixels, centre, widths[0], r);
        // Rows -d and +d are equally wide (row +r is not in the disc) and 512 pixels apart or
        // more, so never overlap. Both run further from the centre as d grows, so the pairs
        // inside the buffer come first, painted together; the rest are clipped.
        int32_t d = 1;
        for (; d < r; ++d) {
            const int32_t w = widths[d];
            const int64_t below = centre - int64_t{d} * PaintTextureSize - w;
            const int64_t above = centre + int64_t{d} * PaintTextureSize - w;
            const int32_t n = w + std::min(w, r - 1) + 1;
            if (below < 0 || above + n > PaintPixelCount)
                break;
            painter.PaintPair(pixels + below, pixels + above, n);
            reach.Add(below, below + n);
            reach.Add(above, above + n);
        }
        for (; d < r; ++d) {
            const int64_t offset = int64_t{d} * PaintTextureSize;
            PaintClipped(painter, reach, pixels, centre - offset, widths[d], r);
            PaintClipped(painter, reach, pixels, centre + offset, widths[d], r);
        }
    }
    if (reach.visited == 0)
        return;
    Record(canvas, painter.Counts(), reach.visited, color);
    canvas.dirtyRows.Mark(static_cast<int>(reach.lowest / PaintTextureSize),
                          static_cast<int>((reach.end - 1) / PaintTextureSize));
}

}  // namespace Assets::Scripts::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace Assets::Scripts {

HWY_EXPORT(PaintDiscRows);

void PaintDisc(const PaintCanvas& canvas, int32_t cx, int32_t cy, int32_t r,
               engine::Color32 color) {
    HWY_DYNAMIC_DISPATCH(PaintDiscRows)(canvas, cx, cy, r, color);
}

std::vector<int64_t> PaintTargets() {
    // The static target always runs: the whole program is built for it.
    const int64_t targets = (hwy::SupportedTargets() | HWY_STATIC_TARGET) & HWY_TARGETS;
    std::vector<int64_t> list;
    for (int64_t left = targets; left != 0; left &= left - 1)
        list.push_back(left & -left);
    return list;
}

}  // namespace Assets::Scripts
#endif
