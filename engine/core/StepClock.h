#pragma once

#include <optional>

namespace engine {

// Game time from the wall clock, in fixed steps: each drawn frame runs the steps the wall clock
// has owed since the frame before, several when frames are slow and none when they are fast.
// A frame that owes more than the catch-up limit runs only the limit and lets the rest go, so
// after a stall the game slows for a moment instead of racing through what it missed. While
// paused, wall time passes without being owed.
class StepClock {
public:
    // `step` and `maxCatchUp` are in seconds; at least one step is caught up.
    StepClock(double step, double maxCatchUp);

    // The steps due in the frame drawn at `now` (seconds on a steady clock). The first frame
    // after the start, or after a pause, anchors the clock there and runs one step.
    int Advance(double now);
    // When the next step falls due, on the clock Advance was given; nothing before the first
    // frame or while paused.
    std::optional<double> NextStepAt() const;

    bool paused() const { return paused_; }
    void SetPaused(bool paused);

    double step() const { return step_; }
    int maxSteps() const { return maxSteps_; }

private:
    double step_;
    int maxSteps_;
    bool paused_ = false;
    // Steps are counted from an anchor, not summed, so frame times never add up rounding.
    std::optional<double> anchor_;
    long long stepsSinceAnchor_ = 0;
};

}  // namespace engine
