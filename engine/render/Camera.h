#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine {

// A view into the world from its object's position and rotation, looking along the object's
// forward (+z), with the object's up as screen up; the object's scale is ignored. It covers the
// whole Screen. Screen points are in pixels from the bottom-left corner, viewport points in
// 0..1 over the screen; in both, z is the depth along the camera's forward from the camera's
// plane, in world units.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;
    Camera(const Camera& other) = default;

    // The first active, enabled camera in scene order whose object is tagged "MainCamera", else
    // the first active, enabled camera; nullptr when the current world has none.
    static Camera* main();

    // Vertical angle in degrees, 0 < angle < 180.
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Width over height: Screen width / height unless set.
    float aspect() const;
    void SetAspect(float aspect);
    // Follows the Screen again.
    void ResetAspect() { aspect_.reset(); }
    // Distances along forward; both positive, near below far when the projection is computed.
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float distance);
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float distance);
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Half the view's height in world units when orthographic.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float halfHeight);

    // What the frame shows where nothing is drawn.
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color color) { backgroundColor_ = color; }

    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 forward() const;

    // OpenGL conventions, for backends: camera space looks down -z, clip depth is -1..1.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 cameraToWorldMatrix() const;
    Matrix4x4 projectionMatrix() const;

    // A point on the camera plane (depth 0) has no screen position under a perspective view and
    // comes out infinite; points behind the camera come out mirrored with negative depth.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // From the near plane through the screen point (z ignored): away from the camera's position
    // under a perspective view, along forward when orthographic.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

private:
    // Half the view's height at `depth` in world units.
    double HalfHeightAt(double depth) const;

    float fieldOfView_ = 60.0f;
    Color backgroundColor_ = Color(0, 0, 0, 1);
    std::optional<float> aspect_;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
};

}  // namespace engine
