/*
 * Keeps the surface size and density in one process-wide state behind static accessors. The
 * setters check their values before writing, so a throw leaves the state unchanged and the sizes
 * stay above zero, which Camera's divisions rely on.
 */
#include "engine/render/Screen.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"

namespace engine {

namespace {

struct ScreenState {
    int width = Screen::kDefaultWidth;
    int height = Screen::kDefaultHeight;
    float dpi = Screen::kDefaultDpi;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}

int Screen::height() {
    return State().height;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetResolution(int width, int height) {
    if (width <= 0 || height <= 0)
        throw std::invalid_argument(
            Format("Screen resolution must be positive, got {0} x {1}", width, height));
    State().width = width;
    State().height = height;
}

// The negated comparison refuses NaN as well as zero and negatives.
void Screen::SetDpi(float dpi) {
    if (!(dpi > 0.0f) || !std::isfinite(dpi))
        throw std::invalid_argument(Format("Screen dpi must be positive, got {0}", dpi));
    State().dpi = dpi;
}

void Screen::Reset() {
    // A fresh ScreenState takes its member defaults, so start-up and reset share the same values.
    State() = ScreenState{};
}

}  // namespace engine
