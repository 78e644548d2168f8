// Painting a disc by columns of aligned vectors, where masks have registers of their own and
// masked stores are native (AVX-512): included from inside a translation unit that goes
// through hwy/foreach_target.h.
#if defined(GAME_DISC_COLUMNS_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef GAME_DISC_COLUMNS_INL_H_
#undef GAME_DISC_COLUMNS_INL_H_
#else
#define GAME_DISC_COLUMNS_INL_H_
#endif

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/DiscKernel.h"
#include "game/DiscWidths.h"
#include "game/PaintLanes-inl.h"
#include "hwy/highway.h"

#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
HWY_BEFORE_NAMESPACE();
namespace Assets::Scripts::HWY_NAMESPACE {

// Visits counted per lane upwards by what they are not: opaque pixels and pixels of another
// RGB, each a 0 or 1 from plain vector operations. Beside the row masks, tests into masks
// instead made a lifetime a sixth slower here.
class ColumnCounts {
public:
    explicit ColumnCounts(uint32_t want) : _wanted(_mm512_set1_epi32(static_cast<int>(want))) {}

    HWY_INLINE void Add(__m512i v, __mmask16 lanes) {
        const __m512i one = _mm512_set1_epi32(1);
        // x86 is little-endian: alpha is the top byte of the word.
        static_assert(AlphaBits == 0xFF000000u);
        const __m512i alpha = _mm512_srli_epi32(v, 24);
        // 0x28 is (v ^ wanted) & rgb.
        const __m512i rgbOff = _mm512_ternarylogic_epi32(
            v, _wanted, _mm512_set1_epi32(static_cast<int>(RgbBits)), 0x28);
        _opaque = _mm512_mask_add_epi32(_opaque, lanes, _opaque, _mm512_min_epu32(alpha, one));
        _other = _mm512_mask_add_epi32(_other, lanes, _other, _mm512_min_epu32(rgbOff, one));
    }

    // The counts of the visits of both, which together are visits long.
    static RunCounts Total(const ColumnCounts& a, const ColumnCounts& b, int32_t visits) {
        const int32_t opaque = _mm512_reduce_add_epi32(_mm512_add_epi32(a._opaque, b._opaque));
        const int32_t other = _mm512_reduce_add_epi32(_mm512_add_epi32(a._other, b._other));
        return {visits - opaque, visits - other};
    }

private:
    __m512i _wanted;
    __m512i _opaque = _mm512_setzero_si512();
    __m512i _other = _mm512_setzero_si512();
};

// A disc of radius r <= TableRadius around pixels[centre], one column of aligned vectors at a
// time, each from the lowest row it reaches to the highest, rows -d and +d together. A lane is
// in the disc when -r <= dx < r and dx^2 + dy^2 <= r^2, tested as the rule states it, so no
// row needs its ends found and each loop is as long as its column is tall. Nothing when some
// vector would reach outside the buffer.
HWY_INLINE std::optional<RunCounts> PaintColumns(uint32_t* pixels, int64_t centre, int32_t r,
                                                 uint32_t fill, uint32_t want) {
    constexpr PixelTag d{};
    constexpr hn::RebindToSigned<PixelTag> di{};
    constexpr int32_t Row = PaintTextureSize;
    constexpr auto N = static_cast<int32_t>(hn::MaxLanes(d));
    uint32_t* const middle = pixels + centre;
    const auto phase = static_cast<int32_t>(reinterpret_cast<uintptr_t>(middle) / sizeof(uint32_t) %
                                            static_cast<uintptr_t>(N));
    // Column offsets from the centre: the first starts on a vector boundary at -r or left of it.
    const int32_t first = -r - ((phase - r) & (N - 1));
    const int32_t columns = (r - 1 - first) / N + 1;
    if (centre + first - r * Row < 0 ||
        centre + first + columns * N + (r - 1) * Row > PaintPixelCount)
        return std::nullopt;

    const uint8_t* const widths = Widths.data() + WidthOffset(r);
    const Pixels fills = hn::Set(d, fill);
    ColumnCounts below(want);
    ColumnCounts above(want);  // for rows +d, so the two chains of additions overlap
    for (int32_t c = 0; c < columns; ++c) {
        const int32_t left = first + c * N;
        const auto dx = hn::Iota(di, left);
        const __mmask16 across =
            hn::And(hn::Lt(hn::Set(di, -r - 1), dx), hn::Lt(dx, hn::Set(di, r))).raw;
        // dx^2 + dy^2 <= r^2 as dx^2 - r^2 - 1 < -dy^2, whose right side a comparison takes
        // straight from memory, broadcast to every lane.
        const __m512i beyond = _mm512_sub_epi32(hn::Mul(dx, dx).raw, _mm512_set1_epi32(r * r + 1));
        const auto rowLanes = [&](int32_t dy) HWY_ATTR {
            return _mm512_mask_cmplt_epi32_mask(across, beyond,
                                                _mm512_set1_epi32(NegatedSquares[dy]));
        };
        const auto paint = [&](ColumnCounts& counts, uint32_t* p, __mmask16 lanes) HWY_ATTR {
            counts.Add(hn::Load(d, p).raw, lanes);
            hn::BlendedStore(fills, LaneMask{lanes}, d, p);
        };
        // The lane nearest the centre column bounds how far from row 0 the column reaches.
        const int32_t nearest = left > 0 ? left : std::max(0, -(left + N - 1));
        const int32_t reach = widths[nearest];
        uint32_t* const column = middle + left;
        paint(below, column, rowLanes(0));
        const int32_t pairs = std::min(reach, r - 1);
        for (int32_t dy = 1; dy <= pairs; ++dy) {
            const __mmask16 lanes = rowLanes(dy);
            paint(below, column - dy * Row, lanes);
            paint(above, column + dy * Row, lanes);
        }
        if (reach == r)
            paint(below, column - r * Row, rowLanes(r));
    }
    return ColumnCounts::Total(below, above, DiscAreas[static_cast<size_t>(r)]);
}

}  // namespace Assets::Scripts::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();
#endif  // HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL

#endif  // GAME_DISC_COLUMNS_INL_H_
