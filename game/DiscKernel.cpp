#include "game/DiscKernel.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <type_traits>

#include "engine/core/BitCast.h"

namespace Assets::Scripts {

namespace {

using engine::Color32;

// Radii the width table covers: every radius a drop reaches, with room to spare.
constexpr int TableRadius = 128;

constexpr int WidthOffset(int r) {
    return r * (r + 1) / 2;
}

// The largest w with w^2 + dy^2 <= r^2, for |dy| <= r.
int32_t HalfWidth(int64_t r, int64_t dy) {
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

constexpr auto Widths = MakeWidths();

static_assert(sizeof(Color32) == 4 && std::is_trivially_copyable_v<Color32>);

constexpr uint32_t Pack(Color32 color) {
    return engine::BitCast<uint32_t>(color);
}

constexpr uint32_t AlphaMask = Pack({0, 0, 0, 255});
constexpr uint32_t RgbMask = Pack({255, 255, 255, 0});

// Pixels are read and written as 32-bit words through memcpy, which compiles to plain loads
// and stores without breaking aliasing rules.
RunCounts CountAndFillScalar(Color32* p, int32_t n, uint32_t fill, uint32_t want) {
    RunCounts counts;
    for (int32_t i = 0; i < n; ++i) {
        uint32_t v;
        std::memcpy(&v, p + i, sizeof v);
        counts.blank += (v & AlphaMask) == 0;
        counts.correct += (v & RgbMask) == want;
        std::memcpy(static_cast<void*>(p + i), &fill, sizeof fill);
    }
    return counts;
}

#if (defined(__GNUC__) || defined(__clang__)) && !defined(PANCAKE_SCALAR_PAINT)

// GCC's vector extensions: SSE2 on x86, NEON on ARM, plain scalar code where neither exists.
using U32x4 = uint32_t __attribute__((vector_size(16)));
using I32x4 = int32_t __attribute__((vector_size(16)));

U32x4 Load(const Color32* p) {
    U32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void Store(Color32* p, U32x4 v) {
    std::memcpy(static_cast<void*>(p), &v, sizeof v);
}

U32x4 Splat(uint32_t value) {
    return U32x4{value, value, value, value};
}

// Counts and fills the runs of one disc, keeping the counts in vector lanes until the end.
class RunPainter {
public:
    RunPainter(uint32_t fill, uint32_t want)
        : _fill(fill), _want(want), _fills(Splat(fill)), _wanted(Splat(want)) {}

    void Paint(Color32* p, int32_t n) {
        if (n < 4) {
            const RunCounts counts = CountAndFillScalar(p, n, _fill, _want);
            _blankScalar += counts.blank;
            _correctScalar += counts.correct;
            return;
        }
        // The last four pixels are read before anything is stored, so the read never waits
        // on a store it overlaps; lanes that the loop below also covers are masked out.
        const U32x4 tail = Load(p + n - 4);
        const U32x4 fresh = Tails[n % 4];
        Count(tail, fresh);
        const int32_t whole = (n - 1) & ~3;
        int32_t i = 0;
        for (; i + 8 <= whole; i += 8) {
            const U32x4 a = Load(p + i);
            const U32x4 b = Load(p + i + 4);
            Count(a, Splat(~uint32_t{0}));
            Count(b, Splat(~uint32_t{0}));
            Store(p + i, _fills);
            Store(p + i + 4, _fills);
        }
        if (i < whole) {
            Count(Load(p + i), Splat(~uint32_t{0}));
            Store(p + i, _fills);
        }
        Store(p + n - 4, _fills);
    }

    // Two runs of the same length that do not overlap, in one loop: half the loop overhead
    // of painting them one after the other.
    void PaintPair(Color32* p, Color32* q, int32_t n) {
        if (n < 4) {
            Paint(p, n);
            Paint(q, n);
            return;
        }
        const U32x4 fresh = Tails[n % 4];
        Count(Load(p + n - 4), fresh);
        Count(Load(q + n - 4), fresh);
        const int32_t whole = (n - 1) & ~3;
        int32_t i = 0;
        for (; i + 8 <= whole; i += 8) {
            const U32x4 a = Load(p + i);
            const U32x4 b = Load(p + i + 4);
            const U32x4 c = Load(q + i);
            const U32x4 d = Load(q + i + 4);
            Count(a, Splat(~uint32_t{0}));
            Count(b, Splat(~uint32_t{0}));
            Count(c, Splat(~uint32_t{0}));
            Count(d, Splat(~uint32_t{0}));
            Store(p + i, _fills);
            Store(p + i + 4, _fills);
            Store(q + i, _fills);
            Store(q + i + 4, _fills);
        }
        if (i < whole) {
            Count(Load(p + i), Splat(~uint32_t{0}));
            Count(Load(q + i), Splat(~uint32_t{0}));
            Store(p + i, _fills);
            Store(q + i, _fills);
        }
        Store(p + n - 4, _fills);
        Store(q + n - 4, _fills);
    }

    RunCounts Counts() const {
        return {_blankScalar - Sum(_blank), _correctScalar - Sum(_correct)};
    }

private:
    // Lanes of the last vector that the loop leaves out, by n % 4: the loop stops short of
    // the last vector when n is a multiple of 4.
    static constexpr U32x4 Tails[4] = {
        {~0u, ~0u, ~0u, ~0u}, {0, 0, 0, ~0u}, {0, 0, ~0u, ~0u}, {0, ~0u, ~0u, ~0u}};

    static int32_t Sum(I32x4 v) { return v[0] + v[1] + v[2] + v[3]; }

    // Comparisons give -1 per matching lane, so the sums count downwards.
    void Count(U32x4 v, U32x4 lanes) {
        _blank += (I32x4)((v & Splat(AlphaMask)) == Splat(0)) & (I32x4)lanes;
        _correct += (I32x4)((v & Splat(RgbMask)) == _wanted) & (I32x4)lanes;
    }

    uint32_t _fill;
    uint32_t _want;
    U32x4 _fills;
    U32x4 _wanted;
    I32x4 _blank{};
    I32x4 _correct{};
    int32_t _blankScalar = 0;
    int32_t _correctScalar = 0;
};

#else

class RunPainter {
public:
    RunPainter(uint32_t fill, uint32_t want) : _fill(fill), _want(want) {}

    void Paint(Color32* p, int32_t n) {
        const RunCounts counts = CountAndFillScalar(p, n, _fill, _want);
        _counts.blank += counts.blank;
        _counts.correct += counts.correct;
    }

    void PaintPair(Color32* p, Color32* q, int32_t n) {
        Paint(p, n);
        Paint(q, n);
    }

    RunCounts Counts() const { return _counts; }

private:
    uint32_t _fill;
    uint32_t _want;
    RunCounts _counts;
};

#endif

bool SameRgb(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b;
}

void Record(const PaintCanvas& canvas, RunCounts counts, int64_t visited, Color32 color) {
    canvas.counters.totalPixels += counts.blank;
    canvas.counters.correctPixels += SameRgb(color, canvas.correctColor)
                                         ? static_cast<int32_t>(visited) - counts.correct
                                         : -counts.correct;
}

}  // namespace

RunCounts CountAndFill(std::span<Color32> run, Color32 color, Color32 correctColor) {
    RunPainter painter(Pack(color), Pack(correctColor) & RgbMask);
    painter.Paint(run.data(), static_cast<int32_t>(run.size()));
    return painter.Counts();
}

void PaintDisc(const PaintCanvas& canvas, int32_t cx, int32_t cy, int32_t r, Color32 color) {
    const int64_t centre = int64_t{cy} * PaintTextureSize + cx;
    if (centre >= 0 && centre < PaintPixelCount) {
        canvas.pixels[static_cast<size_t>(centre)] = color;
        const int row = static_cast<int>(centre / PaintTextureSize);
        canvas.dirtyRows.Mark(row, row);
    }
    if (r <= 0)
        return;

    // Runs are painted one after another, each reading what the runs before it wrote. That
    // matches the rule's column-by-column order exactly: every visit writes the same colour,
    // so a pixel's first visit sees its old value and any later one (rows of radii above 128
    // overlap through the row wrap) sees the new colour, whichever order they come in. The
    // centre, written above, is likewise seen as the new colour.
    RunPainter painter(Pack(color), Pack(canvas.correctColor) & RgbMask);
    Color32* pixels = canvas.pixels.data();
    int64_t visited = 0;
    int64_t lowest = PaintPixelCount;
    int64_t end = 0;
    // The row dy: its run of pixels, clipped to the buffer in linear index space.
    auto paintRow = [&](int64_t dy, int32_t w) {
        const int64_t rowCentre = centre + dy * PaintTextureSize;
        const int64_t first = std::max<int64_t>(rowCentre - w, 0);
        const int64_t last = std::min<int64_t>(rowCentre + std::min(w, r - 1) + 1, PaintPixelCount);
        if (first >= last)
            return;
        painter.Paint(pixels + first, static_cast<int32_t>(last - first));
        visited += last - first;
        lowest = std::min(lowest, first);
        end = std::max(end, last);
    };
    if (r > TableRadius) {
        // Only rows within reach of the buffer; the bounds are loose by one row either way.
        const int64_t dyLow = std::max<int64_t>(-r, (-centre - r) / PaintTextureSize - 1);
        const int64_t dyHigh =
            std::min<int64_t>(r, (PaintPixelCount - centre + r) / PaintTextureSize + 2);
        for (int64_t dy = dyLow; dy < dyHigh; ++dy)
            paintRow(dy, HalfWidth(r, dy));
    } else {
        const uint8_t* widths = Widths.data() + WidthOffset(r);
        paintRow(-r, widths[r]);
        paintRow(0, widths[0]);
        // Rows -d and +d are equally wide (row +r is not in the disc); away from the buffer's
        // ends they are painted together. They are 512 pixels apart or more, so never overlap.
        for (int32_t d = 1; d < r; ++d) {
            const int32_t w = widths[d];
            const int64_t below = centre - int64_t{d} * PaintTextureSize - w;
            const int64_t above = centre + int64_t{d} * PaintTextureSize - w;
            const int32_t n = w + std::min(w, r - 1) + 1;
            if (below < 0 || above + n > PaintPixelCount) {
                paintRow(-d, w);
                paintRow(d, w);
                continue;
            }
            painter.PaintPair(pixels + below, pixels + above, n);
            visited += 2 * int64_t{n};
            lowest = std::min(lowest, below);
            end = std::max(end, above + n);
        }
    }
    if (visited == 0)
        return;
    Record(canvas, painter.Counts(), visited, color);
    canvas.dirtyRows.Mark(static_cast<int>(lowest / PaintTextureSize),
                          static_cast<int>((end - 1) / PaintTextureSize));
}

}  // namespace Assets::Scripts
