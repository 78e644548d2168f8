#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace engine {

// Chooses the scale factor of the canvas on the same object from the screen size, so that a
// layout made for one resolution fits others. Every change applies to the canvas at once.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode {
        // Blends width and height by matchWidthOrHeight (0: width, 1: height).
        MatchWidthOrHeight,
        // The whole reference area stays visible: the smaller ratio.
        Expand,
        // The reference area covers the screen: the larger ratio.
        Shrink,
    };

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode mode);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode mode);
    // Both sides positive and finite.
    Vector2 referenceResolution() const { return referenceResolution_; }
    void SetReferenceResolution(Vector2 resolution);
    // Clamped to 0..1; not a number is rejected.
    float matchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float match);
    // The factor of ConstantPixelSize; positive and finite.
    float scaleFactor() const { return constantScale_; }
    void SetScaleFactor(float factor);

    // The canvas scale for a screen of `screenSize` pixels under the current settings.
    float ScaleFactorFor(Vector2 screenSize) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply();

    ScaleMode scaleMode_ = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution_{1080.0f, 1920.0f};
    float match_ = 0.0f;
    float constantScale_ = 1.0f;
};

}  // namespace engine
