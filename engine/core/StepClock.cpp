#include "engine/core/StepClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Frame times land a hair short of a whole step as often as over it.
constexpr double kSlack = 1e-9;

}  // namespace

StepClock::StepClock(double step, double maxCatchUp)
    : step_(step),
      maxSteps_(std::max(1, static_cast<int>(std::ceil(maxCatchUp / step - kSlack)))) {}

int StepClock::Advance(double now) {
    if (paused_)
        return 0;
    if (!anchor_) {
        // As if the frame before had been one step ago.
        anchor_ = now - step_;
        stepsSinceAnchor_ = 1;
        return 1;
    }
    const auto owed = static_cast<long long>(std::floor((now - *anchor_) / step_ + kSlack));
    const long long due = owed - stepsSinceAnchor_;
    if (due <= 0)
        return 0;
    if (due > maxSteps_) {
        // What the limit leaves is let go: the count starts again from this frame.
        anchor_ = now;
        stepsSinceAnchor_ = 0;
        return maxSteps_;
    }
    stepsSinceAnchor_ = owed;
    return static_cast<int>(due);
}

std::optional<double> StepClock::NextStepAt() const {
    if (paused_ || !anchor_)
        return std::nullopt;
    return *anchor_ + static_cast<double>(stepsSinceAnchor_ + 1) * step_;
}

void StepClock::SetPaused(bool paused) {
    if (paused == paused_)
        return;
    paused_ = paused;
    // The time spent paused is nobody's: the next frame starts the count afresh.
    anchor_.reset();
}

}  // namespace engine
