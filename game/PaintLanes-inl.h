// Counting and filling whole vectors of pixels, once per instruction set: included from inside
// a translation unit that goes through hwy/foreach_target.h.
#if defined(GAME_PAINT_LANES_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef GAME_PAINT_LANES_INL_H_
#undef GAME_PAINT_LANES_INL_H_
#else
#define GAME_PAINT_LANES_INL_H_
#endif

#include <cstdint>

#include "engine/core/BitCast.h"
#include "engine/math/Color32.h"
#include "game/DiscKernel.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace Assets::Scripts::HWY_NAMESPACE {

namespace hn = hwy::HWY_NAMESPACE;

using PixelTag = hn::ScalableTag<uint32_t>;
using Pixels = hn::Vec<PixelTag>;
using LaneMask = hn::Mask<PixelTag>;

// A pixel as the 32-bit word it is in memory, whatever the byte order.
constexpr uint32_t PixelWord(engine::Color32 color) {
    return engine::BitCast<uint32_t>(color);
}

constexpr uint32_t AlphaBits = PixelWord({0, 0, 0, 255});
constexpr uint32_t RgbBits = PixelWord({255, 255, 255, 0});

// Blank and correct pixels counted per lane, downwards (a matching lane of a comparison is all
// ones, -1) until the totals are taken.
class LaneCounts {
public:
    explicit LaneCounts(uint32_t want)
        : _wanted(hn::Set(PixelTag(), want & RgbBits)),
          _alpha(hn::Set(PixelTag(), AlphaBits)),
          _rgb(hn::Set(PixelTag(), RgbBits)) {}

    HWY_INLINE void Add(Pixels v) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
        Add(v, hn::FirstN(PixelTag(), hn::Lanes(PixelTag())));
#else
        const PixelTag d;
        Count(hn::Eq(hn::And(v, _alpha), hn::Zero(d)), hn::Eq(hn::And(v, _rgb), _wanted));
#endif
    }

    // Only the lanes given count.
    HWY_INLINE void Add(Pixels v, LaneMask lanes) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
        // Each test takes the lanes as its write mask, and a lane of the right colour is one
        // whose RGB bits of pixel XOR wanted are all zero: three operations, not six.
        Count(LaneMask{_mm512_mask_testn_epi32_mask(lanes.raw, v.raw, _alpha.raw)},
              LaneMask{_mm512_mask_testn_epi32_mask(lanes.raw, _mm512_xor_si512(v.raw, _wanted.raw),
                                                    _rgb.raw)});
#else
        const PixelTag d;
        Count(hn::And(hn::Eq(hn::And(v, _alpha), hn::Zero(d)), lanes),
              hn::And(hn::Eq(hn::And(v, _rgb), _wanted), lanes));
#endif
    }

    void Merge(const LaneCounts& other) {
        _blank = hn::Add(_blank, other._blank);
        _correct = hn::Add(_correct, other._correct);
    }

    RunCounts Total() const {
        const PixelTag d;
        const auto sum = [d](Pixels v) {
            return -static_cast<int32_t>(hn::GetLane(hn::SumOfLanes(d, v)));
        };
        return {sum(_blank), sum(_correct)};
    }

private:
    HWY_INLINE void Count(LaneMask blank, LaneMask correct) {
#if HWY_TARGET == HWY_AVX3 || HWY_TARGET == HWY_AVX3_DL
        // Masks live in their own registers here: a masked subtraction takes one instruction
        // where turning the mask into a vector first takes two.
        _blank = hn::IfThenElse(blank, hn::Sub(_blank, _one), _blank);
        _correct = hn::IfThenElse(correct, hn::Sub(_correct, _one), _correct);
#else
        const PixelTag d;
        _blank = hn::Add(_blank, hn::VecFromMask(d, blank));
        _correct = hn::Add(_correct, hn::VecFromMask(d, correct));
#endif
    }

    Pixels _one = hn::Set(PixelTag(), 1);
    Pixels _wanted;
    Pixels _alpha;
    Pixels _rgb;
    Pixels _blank = hn::Zero(PixelTag());
    Pixels _correct = hn::Zero(PixelTag());
};

}  // namespace Assets::Scripts::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#endif  // GAME_PAINT_LANES_INL_H_
