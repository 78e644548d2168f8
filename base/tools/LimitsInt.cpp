#include "base/tools/LimitsInt.h"

#include <limits>

#include "engine/math/Random.h"

namespace BaseModule::Tools {

float LimitsInt::Avarage() const {
    // Summed wide, so ranges near the ends of int do not overflow.
    const int64_t sum = int64_t{min} + int64_t{max};
    return static_cast<float>(sum / 2);
}

int32_t LimitsInt::Random() const {
    constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
    constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
    // The engine draws from a half-open range; shift it when max + 1 would not fit.
    if (max < kMax)
        return engine::Random::Range(min, max + 1);
    if (min > kMin)
        return engine::Random::Range(min - 1, max) + 1;
    // Every int: two 16-bit halves.
    const auto high = static_cast<uint32_t>(engine::Random::Range(0, 1 << 16));
    const auto low = static_cast<uint32_t>(engine::Random::Range(0, 1 << 16));
    return static_cast<int32_t>((high << 16) | low);
}

}  // namespace BaseModule::Tools
