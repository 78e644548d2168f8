#pragma once

namespace BaseModule::Tools {

// A closed range of floats; nothing checks that min <= max.
struct LimitsF {
    float min = 0.0f;
    float max = 0.0f;

    float Avarage() const { return (min + max) * 0.5f; }
    // Both ends included.
    bool InLimmits(float value) const { return min <= value && value <= max; }
};

}  // namespace BaseModule::Tools
