#pragma once

namespace engine {

// A component whose opacity clips can animate, so a fade is alpha over time rather than a
// switch; the UI's canvas groups are one.
class IAnimatedAlpha {
public:
    virtual ~IAnimatedAlpha() = default;
    // Not a number never comes: clip values are finite.
    virtual void SetAnimatedAlpha(float alpha) = 0;
};

}  // namespace engine
