/*
 * Finds the camera to use in the current world and converts points between world, viewport and
 * screen space from its object's transform, its lens settings and the Screen size. The setters
 * refuse bad single values at once, while the order of the two clip planes is checked when the
 * projection is computed. Point conversions work from the half extents of the view at a depth and
 * not from the matrices, so a change to one form has to be matched in the other. Screen
 * conversions pass through viewport space, and rays start from a viewport point placed on the near
 * plane.
 */
#include "engine/render/Camera.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {

constexpr double kDegreesToRadians = 3.14159265358979323846 / 180.0;

// Written as !(value > 0) so that NaN, which fails every comparison, is refused as well; infinity
// needs the separate test.
void RequirePositive(float value, const char* what) {
    if (!(value > 0.0f) || !std::isfinite(value))
        throw std::invalid_argument(Format("Camera {0} must be positive, got {1}", what, value));
}

}  // namespace

Camera* Camera::main() {
    World* world = World::TryCurrent();
    if (!world)
        return nullptr;
    Camera* first = nullptr;
    Camera* tagged = nullptr;
    world->ForEachComponent(false, [&](Component& component) {
        auto* camera = ComponentCast<Camera>(component);
        if (!camera || !camera->isActiveAndEnabled())
            return true;
        // The first usable camera is only a fallback, so the walk goes on after it; a tagged one
        // settles the answer and returns false to end the walk.
        if (!first)
            first = camera;
        if (camera->gameObject().tag == kMainCameraTag) {
            tagged = camera;
            return false;
        }
        return true;
    });
    return tagged ? tagged : first;
}

void Camera::SetFieldOfView(float degrees) {
    // NaN fails both comparisons and is refused too. At 180 degrees the half angle would be 90,
    // where the tangent used by HalfHeightAt has no finite value.
    if (!(degrees > 0.0f && degrees < 180.0f))
        throw std::invalid_argument(
            Format("Camera field of view must lie between 0 and 180 degrees, got {0}", degrees));
    fieldOfView_ = degrees;
}

float Camera::aspect() const {
    if (aspect_)
        return *aspect_;
    // Worked out on each call, so a change of resolution shows at once; the default 1080 x 1920
    // gives 0.5625, which integer division would turn into 0.
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

void Camera::SetAspect(float aspect) {
    RequirePositive(aspect, "aspect");
    aspect_ = aspect;
}

void Camera::SetNearClipPlane(float distance) {
    RequirePositive(distance, "near clip plane");
    near_ = distance;
}

void Camera::SetFarClipPlane(float distance) {
    RequirePositive(distance, "far clip plane");
    far_ = distance;
}

void Camera::SetOrthographicSize(float halfHeight) {
    RequirePositive(halfHeight, "orthographic size");
    orthographicSize_ = halfHeight;
}

int Camera::pixelWidth() const {
    return Screen::width();
}

int Camera::pixelHeight() const {
    return Screen::height();
}

Vector3 Camera::forward() const {
    return transform().forward();
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& t = transform();
    // Read from right to left: move the camera to the origin, undo its rotation, then flip z so
    // that points in front land on the negative side.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) *
           Matrix4x4::Rotate(Quaternion::Inverse(t.rotation())) *
           Matrix4x4::Translate(-t.position());
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // The inverse of worldToCameraMatrix: the z flip is its own inverse and now comes first, and a
    // scale of one keeps the object's scale out.
    return Matrix4x4::TRS(t.position(), t.rotation(), Vector3::one()) *
           Matrix4x4::Scale({1.0f, 1.0f, -1.0f});
}

Matrix4x4 Camera::projectionMatrix() const {
    // Each setter checks its own plane alone, so the pair may be out of order while both are being
    // changed. Equal planes are refused here too.
    if (!(near_ < far_))
        throw std::logic_error(
            Format("Camera {0} has its near clip plane {1} not before its far clip plane {2}",
                   gameObject().name(), near_, far_));
    if (orthographic_) {
        const float halfWidth = orthographicSize_ * aspect();
        return Matrix4x4::Ortho(-halfWidth, halfWidth, -orthographicSize_, orthographicSize_, near_,
                                far_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), near_, far_);
}

double Camera::HalfHeightAt(double depth) const {
    if (orthographic_)
        return orthographicSize_;
    // At 60 degrees and depth 10 this is 10 * tan(30 degrees), about 5.77. A negative depth gives
    // a negative half height, which is what mirrors points behind the camera.
    return depth * std::tan(0.5 * fieldOfView_ * kDegreesToRadians);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const double halfHeight = HalfHeightAt(local.z);
    const double halfWidth = halfHeight * aspect();
    // Maps -half .. +half to 0 .. 1: with an orthographic size of 5, a local y of 2.5 becomes
    // 0.75.
    return {static_cast<float>(0.5 + 0.5 * local.x / halfWidth),
            static_cast<float>(0.5 + 0.5 * local.y / halfHeight), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const double halfHeight = HalfHeightAt(viewport.z);
    const double halfWidth = halfHeight * aspect();
    // Undoes the mapping of WorldToViewportPoint: a viewport y of 0.75 becomes 0.5 of the half
    // height, and z already is the local depth.
    const Vector3 local{static_cast<float>((2.0 * viewport.x - 1.0) * halfWidth),
                        static_cast<float>((2.0 * viewport.y - 1.0) * halfHeight), viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    return {screen.x / static_cast<float>(pixelWidth()),
            screen.y / static_cast<float>(pixelHeight()), screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 origin = ViewportToWorldPoint({viewport.x, viewport.y, near_});
    if (orthographic_)
        return Ray(origin, forward());
    // Perspective sight lines all meet at the camera's position, so the offset from there to the
    // near-plane point gives the direction; a positive near_ keeps the two points apart.
    return Ray(origin, origin - transform().position());
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
