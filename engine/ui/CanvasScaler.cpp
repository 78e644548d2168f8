/*
 * Turns a screen size into a canvas scale, either a fixed factor or one derived from the ratios of
 * the screen to a reference resolution. Each setter stores its value and then calls Apply, which
 * makes an active canvas on the same object refresh its layout. Setters that check their argument
 * throw before storing, so a rejected value leaves the settings as they were.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode mode) {
    scaleMode_ = mode;
    Apply();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode mode) {
    matchMode_ = mode;
    Apply();
}

void CanvasScaler::SetReferenceResolution(Vector2 resolution) {
    // The negated comparisons also catch NaN, which compares false with everything. Both sides are
    // divisors in ScaleFactorFor.
    if (!(resolution.x > 0.0f) || !(resolution.y > 0.0f) || !std::isfinite(resolution.x) ||
        !std::isfinite(resolution.y))
        throw std::invalid_argument(
            Format("CanvasScaler reference resolution must be positive, got {0}", resolution));
    referenceResolution_ = resolution;
    Apply();
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    if (std::isnan(match))
        throw std::invalid_argument("CanvasScaler match must be a number");
    match_ = Mathf::Clamp01(match);
    Apply();
}

void CanvasScaler::SetScaleFactor(float factor) {
    if (!(factor > 0.0f) || !std::isfinite(factor))
        throw std::invalid_argument(
            Format("CanvasScaler scale factor must be positive, got {0}", factor));
    constantScale_ = factor;
    Apply();
}

float CanvasScaler::ScaleFactorFor(Vector2 screenSize) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize)
        return constantScale_;
    if (!(screenSize.x > 0.0f) || !(screenSize.y > 0.0f))
        throw std::invalid_argument(
            Format("CanvasScaler needs a positive screen size, got {0}", screenSize));
    // With a 1080 by 1920 reference, a 2160 by 1920 screen gives ratios 2 and 1: Expand returns 1,
    // Shrink 2, and a match of 0.5 about 1.41.
    const float byWidth = screenSize.x / referenceResolution_.x;
    const float byHeight = screenSize.y / referenceResolution_.y;
    switch (matchMode_) {
        case ScreenMatchMode::Expand:
            return Mathf::Min(byWidth, byHeight);
        case ScreenMatchMode::Shrink:
            return Mathf::Max(byWidth, byHeight);
        case ScreenMatchMode::MatchWidthOrHeight:
            break;
    }
    // Blending the logarithms makes match 0.5 treat a doubled width and a halved height alike.
    const double blended =
        std::lerp(std::log2(static_cast<double>(byWidth)), std::log2(static_cast<double>(byHeight)),
                  static_cast<double>(match_));
    return static_cast<float>(std::exp2(blended));
}

void CanvasScaler::OnEnable() {
    Apply();
}

void CanvasScaler::OnDisable() {
    Apply();
}

void CanvasScaler::Apply() {
    // Before the component is awake, a setter only stores its value.
    if (!isAwoken())
        return;
    if (auto* canvas = GetComponent<Canvas>(); canvas && canvas->isActiveAndEnabled())
        canvas->RefreshLayout();
}

}  // namespace engine
