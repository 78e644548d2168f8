#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"

// Fits the main camera's vertical field of view and the UI scaling to the screen's shape once,
// so that the design width stays visible on screens narrower than the design.
class CameraResizer : public engine::Behaviour {
public:
    CameraResizer() = default;
    CameraResizer(const CameraResizer&) = default;

    // Editor-set. Only the aspect (width / height) of defaultResolution counts; defaultSize is
    // the vertical angle in degrees at that aspect.
    engine::Vector2 defaultResolution{720.0f, 1280.0f};
    float defaultSize = 3.8f;

    // The angle that `hFovInDeg` spans across when the other axis is `aspectRatio` times as
    // long; with a vertical angle and the inverse aspect it gives the horizontal angle.
    static float CalcVerticalFov(float hFovInDeg, float aspectRatio);

protected:
    void Start() override;

private:
    void Fit();

    engine::Ref<engine::Camera> _camera;
};
