#pragma once

namespace engine {

// A component whose opacity clips can animate, so a fade is alpha over time rather than a
// switch; the UI's canvas groups are one.
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    // `alpha` is finite, as clip keys are, and may leave 0..1 where a curve overshoots.
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
