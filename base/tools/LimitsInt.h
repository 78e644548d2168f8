#pragma once

#include <cstdint>

namespace BaseModule::Tools {

// A closed range of integers; nothing checks that min <= max.
struct LimitsInt {
    int32_t min = 0;
    int32_t max = 0;

    // The middle in integer arithmetic, truncated toward zero: {1, 4} gives 2.
    float Avarage() const;
    // Uniform from min to max, both included, by the engine's global random generator.
    int32_t Random() const;
    // Both ends included.
    bool InLimmits(int32_t value) const { return min <= value && value <= max; }
};

}  // namespace BaseModule::Tools
