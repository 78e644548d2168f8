/*
 * Turns the design's vertical angle into a horizontal one and back into a vertical one for the
 * camera's own aspect, then picks the axis the UI scaler matches. Without a main camera neither
 * the angle nor the UI scaling is touched.
 */
#include "game/CameraResizer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaler.h"

// The aspect divides the tangent of the half angle, not the angle itself, because the visible
// extent at a given distance grows with that tangent.
float CameraResizer::CalcVerticalFov(float hFovInDeg, float aspectRatio) {
    const float hFovInRads = hFovInDeg * 0.017453292f;
    return 2.0f * std::atan(std::tan(hFovInRads * 0.5f) / aspectRatio) * 57.29578f;
}

void CameraResizer::Start() {
    _camera = engine::Camera::main();
    Fit();
}

void CameraResizer::Fit() {
    engine::Camera* camera = _camera.Get();
    if (!camera) {
        engine::Log::Warning("CameraResizer found no main camera");
        return;
    }
    const float designAspect = defaultResolution.x / defaultResolution.y;
    // With the defaults, 3.8 degrees vertically at aspect 0.5625 spans about 2.14 degrees across;
    // a camera of aspect 0.5 then needs about 4.27 degrees vertically to show the same width.
    const float horizontalFov = CalcVerticalFov(defaultSize, 1.0f / designAspect);
    const float widthKeepingFov = CalcVerticalFov(horizontalFov, camera->aspect());
    // A screen wider than the design shows the design height; any other keeps its width.
    const float fov = designAspect < camera->aspect() ? defaultSize : widthKeepingFov;
    // A broken design size must not take the scene down; the camera keeps its angle.
    if (fov > 0.0f && fov < 180.0f)
        camera->SetFieldOfView(fov);
    else
        engine::Log::Warning(engine::Format("CameraResizer cannot use field of view {0}", fov));

    const float screenAspect =
        static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
    engine::Log::Info(engine::Format("resize camera {0} : {1}", camera->gameObject().name(),
                                     camera->fieldOfView()));
    engine::Log::Info(engine::Format("def {0} cam {1}", designAspect, screenAspect));

    if (auto* scaler = engine::FindObjectOfType<engine::CanvasScaler>())
        scaler->SetMatchWidthOrHeight(designAspect > screenAspect ? 0.0f : 1.0f);
}
