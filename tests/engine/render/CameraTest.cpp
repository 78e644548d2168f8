/*
 * Checks how a camera maps between screen pixels, viewport fractions, world points, rays and
 * matrices, and then which camera Camera::main picks. MakeCamera puts a camera on a new object in
 * the fixture's world, and the parameterised fixtures feed it hand-worked points, poses and view
 * angles. The pose tests mostly compare the conversions with one another, so an error shared by
 * both directions would pass there; the hand-worked points are what catches it. The screen size is
 * shared through Screen, so a test that depends on a particular size sets it before converting.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/math/Vector4.h"
#include "engine/render/Screen.h"
#include "support/ParamName.h"
#include "tests/engine/math/MathTestHelpers.h"
#include "tests/engine/render/RenderFixture.h"

namespace {

using engine::Camera;
using engine::GameObject;
using engine::Matrix4x4;
using engine::Quaternion;
using engine::Ray;
using engine::Screen;
using engine::Vector3;
using engine::Vector4;

// Spelled out because M_PI is not part of standard C++.
constexpr double kPi = 3.14159265358979323846;

double Degrees(double radians) {
    return radians * 180.0 / kPi;
}

double Radians(double degrees) {
    return degrees * kPi / 180.0;
}

// Angle in degrees between two directions, in double so the test does not lean on the
// engine's own vector maths.
double AngleBetween(Vector3 a, Vector3 b) {
    // Neither vector may be zero: the division by the lengths below would give NaN.
    const double dot = double(a.x) * b.x + double(a.y) * b.y + double(a.z) * b.z;
    const double la = std::sqrt(double(a.x) * a.x + double(a.y) * a.y + double(a.z) * a.z);
    const double lb = std::sqrt(double(b.x) * b.x + double(b.y) * b.y + double(b.z) * b.z);
    // Rounding can push the cosine of two parallel vectors just past 1, where acos would return
    // NaN, so it is clamped first.
    return Degrees(std::acos(std::clamp(dot / (la * lb), -1.0, 1.0)));
}

class CameraTest : public render_test::RenderTest {
protected:
    // Returns a reference to a camera that belongs to a new object in the world, so it is good
    // only while that object lives. A null tag leaves the object's tag as it was created. Angles
    // are in degrees.
    Camera& MakeCamera(Vector3 position = {}, Vector3 euler = {}, const char* tag = nullptr,
                       const char* name = "camera") {
        GameObject& object = world.CreateObject(name);
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        if (tag)
            object.tag = tag;
        return object.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, DefaultsToAPerspectiveViewShapedLikeTheScreen) {
    Camera& camera = MakeCamera();
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_FALSE(camera.orthographic());
    EXPECT_GT(camera.nearClipPlane(), 0.0f);
    EXPECT_GT(camera.farClipPlane(), camera.nearClipPlane());
    // Tests that never call SetResolution rely on this 1080 x 1920 screen, such as the pose tests,
    // which take {540, 960} as its centre.
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
    EXPECT_EQ(camera.pixelWidth(), 1080);
    EXPECT_EQ(camera.pixelHeight(), 1920);
}

TEST_F(CameraTest, AspectFollowsTheScreenUntilSet) {
    Camera& camera = MakeCamera();
    Screen::SetResolution(1536, 2048);
    EXPECT_FLOAT_EQ(camera.aspect(), 0.75f);
    camera.SetAspect(2.0f);
    // A set aspect has to survive a change of resolution; only ResetAspect ties it to the screen
    // again.
    Screen::SetResolution(1080, 2340);
    EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
    camera.ResetAspect();
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 2340.0f);
}

TEST_F(CameraTest, ForwardIsTheTransformsPlusZ) {
    // A quarter turn about y carries +z onto +x, which also fixes the direction in which positive
    // angles turn.
    Camera& camera = MakeCamera({}, {0, 90, 0});
    EXPECT_VEC3_NEAR(camera.forward(), Vector3::right(), 1e-6f);
}

// Hand-worked points on a 100 x 100 screen with a 90 degree view, where the screen edges at
// depth d lie d to either side of the view axis.
struct KnownPoint {
    const char* name;
    Vector3 position;
    Vector3 euler;
    // Pixels counted from the bottom left corner; z is the depth along the view axis in world
    // units, not a distance from the eye.
    Vector3 screen;
    Vector3 world;
};

// GoogleTest finds this overload by argument type and prints the name in a failure instead of the
// raw bytes of the struct.
void PrintTo(const KnownPoint& c, std::ostream* out) {
    *out << c.name;
}

class CameraKnownPoints : public CameraTest, public testing::WithParamInterface<KnownPoint> {};

TEST_P(CameraKnownPoints, MapBetweenScreenAndWorld) {
    Screen::SetResolution(100, 100);
    Camera& camera = MakeCamera(GetParam().position, GetParam().euler);
    camera.SetFieldOfView(90.0f);
    // Both directions are compared with fixed values, so two conversions that are wrong in
    // matching ways cannot hide each other. Pixels get the looser tolerance because they are the
    // larger numbers.
    EXPECT_VEC3_NEAR(camera.ScreenToWorldPoint(GetParam().screen), GetParam().world, 1e-4f);
    EXPECT_VEC3_NEAR(camera.WorldToScreenPoint(GetParam().world), GetParam().screen, 1e-3f);
}

// Worked for "Quarter": at depth 4 the edges lie 4 from the axis; x = 25 is halfway from the
// centre to the left edge, giving -2, and y = 75 is halfway up, giving 2. For "TurnedRight", depth
// 1 moves x from 1 to 2, and the right edge moves z from 3 to 2.
INSTANTIATE_TEST_SUITE_P(
    Values, CameraKnownPoints,
    testing::Values(
        KnownPoint{"Centre", {}, {}, {50, 50, 5}, {0, 0, 5}},
        KnownPoint{"TopRight", {}, {}, {100, 100, 1}, {1, 1, 1}},
        KnownPoint{"BottomLeft", {}, {}, {0, 0, 2}, {-2, -2, 2}},
        KnownPoint{"RightEdge", {}, {}, {100, 50, 3}, {3, 0, 3}},
        KnownPoint{"Quarter", {}, {}, {25, 75, 4}, {-2, 2, 4}},
        KnownPoint{"Moved", {1, 2, 3}, {}, {100, 0, 1}, {2, 1, 4}},
        // Turned right: forward is +x and the screen's right is -z.
        KnownPoint{"TurnedRight", {1, 2, 3}, {0, 90, 0}, {100, 50, 1}, {2, 2, 2}},
        KnownPoint{"TurnedRightTop", {1, 2, 3}, {0, 90, 0}, {50, 100, 2}, {3, 4, 3}},
        // Looking straight down with +z at the top of the screen, as over a kitchen table.
        KnownPoint{"DownTop", {0, 10, 0}, {90, 0, 0}, {50, 100, 10}, {0, 0, 10}},
        KnownPoint{"DownRight", {0, 10, 0}, {90, 0, 0}, {100, 50, 10}, {10, 0, 0}},
        // Rolled a quarter turn: the screen's up is the world's left.
        KnownPoint{"Rolled", {}, {0, 0, 90}, {50, 100, 1}, {-1, 0, 1}}),
    [](const testing::TestParamInfo<KnownPoint>& info) { return info.param.name; });

struct Pose {
    const char* name;
    Vector3 position;
    Vector3 euler;
    // In degrees, from the bottom to the top edge of the view.
    float fieldOfView;
    bool orthographic;
};

void PrintTo(const Pose& c, std::ostream* out) {
    *out << c.name;
}

// The poses cover a very narrow and a very wide view, all three angles at once, and a view without
// perspective, so the tests below need no cases of their own.
const auto kPoses = testing::Values(Pose{"Origin", {}, {}, 60, false},
                                    Pose{"Kitchen", {0, 9, -6}, {55, 0, 0}, 3.8f, false},
                                    Pose{"Oblique", {-3, 4, 12}, {20, 215, -10}, 70.26f, false},
                                    Pose{"Wide", {2, -1, 0}, {-30, 45, 5}, 120, false},
                                    Pose{"Orthographic", {1, 5, -2}, {30, -60, 0}, 60, true});

class CameraPoses : public CameraTest, public testing::WithParamInterface<Pose> {
protected:
    Camera& Posed() {
        Camera& camera = MakeCamera(GetParam().position, GetParam().euler);
        camera.SetFieldOfView(GetParam().fieldOfView);
        camera.SetOrthographic(GetParam().orthographic);
        // Set for the perspective poses too, where it should make no difference. The 3.5 is
        // repeated as the half-height in the round-trip test, and the two must stay equal.
        camera.SetOrthographicSize(3.5f);
        return camera;
    }
};

INSTANTIATE_TEST_SUITE_P(Values, CameraPoses, kPoses,
                         [](const testing::TestParamInfo<Pose>& info) { return info.param.name; });

TEST_P(CameraPoses, WorldToScreenUndoesScreenToWorld) {
    Camera& camera = Posed();
    const double tanHalf = std::tan(Radians(GetParam().fieldOfView / 2));
    // The last point lies outside the 1080 x 1920 screen: the conversions must extend past the
    // edges and not clamp.
    for (const Vector3 screen :
         {Vector3{540, 960, 10}, Vector3{0, 0, 0.5f}, Vector3{1080, 1920, 250},
          Vector3{13, 1777, 3}, Vector3{-200, 2500, 40}}) {
        const Vector3 world = camera.ScreenToWorldPoint(screen);
        // A float world point is good to a few parts in 1e7 of its size; at a narrow angle and
        // small depth that is a sizeable fraction of a pixel.
        const double halfHeight = GetParam().orthographic ? 3.5 : screen.z * tanHalf;
        // 960 is half the screen height in pixels. In the Kitchen pose at depth 0.5 the
        // half-height is about 0.0166, which makes some 58000 pixels per unit; with a size of
        // about 21 the tolerance comes to roughly 0.6 of a pixel.
        const double pixelsPerUnit = 960.0 / halfHeight;
        const double size = (world - Vector3::zero()).Magnitude() +
                            (camera.transform().position() - Vector3::zero()).Magnitude();
        const float tolerance = static_cast<float>(1e-3 + 5e-7 * size * (pixelsPerUnit + 1));
        EXPECT_VEC3_NEAR(camera.WorldToScreenPoint(world), screen, tolerance)
            << "screen point " << screen;
    }
}

TEST_P(CameraPoses, ScreenDepthIsTheDistanceAlongForward) {
    Camera& camera = Posed();
    const Vector3 world{4, -2, 30};
    const Vector3 offset = world - camera.transform().position();
    // The depth is signed. The Oblique camera is turned 215 degrees and has this point behind it,
    // so there both sides are negative.
    EXPECT_NEAR(camera.WorldToScreenPoint(world).z, Vector3::Dot(offset, camera.forward()), 1e-4f);
}

TEST_P(CameraPoses, TheScreenCentreLiesOnTheForwardAxis) {
    Camera& camera = Posed();
    for (float depth : {0.3f, 1.0f, 17.5f}) {
        const Vector3 expected = camera.transform().position() + camera.forward() * depth;
        EXPECT_VEC3_NEAR(camera.ScreenToWorldPoint({540, 960, depth}), expected, 1e-4f);
    }
}

TEST_P(CameraPoses, MatricesProjectLikeTheConversions) {
    Camera& camera = Posed();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    for (const Vector3 viewport :
         {Vector3{0.5f, 0.5f, 5}, Vector3{0.1f, 0.9f, 2}, Vector3{1, 0, 40}}) {
        const Vector3 world = camera.ViewportToWorldPoint(viewport);
        const Vector3 eye = camera.worldToCameraMatrix().MultiplyPoint3x4(world);
        // Camera space looks along -z, so a point in front has a negative z there and the sign is
        // flipped to get the depth.
        EXPECT_NEAR(-eye.z, viewport.z, 1e-4f);
        const Vector4 clip = viewProjection * Vector4(world, 1.0f);
        // Dividing by w gives -1 to 1 across the view; adding 1 and halving turns that into the
        // viewport's 0 to 1, so -1 becomes 0 and 0 becomes 0.5.
        EXPECT_NEAR((clip.x / clip.w + 1) / 2, viewport.x, 1e-4f);
        EXPECT_NEAR((clip.y / clip.w + 1) / 2, viewport.y, 1e-4f);
    }
    // The two matrices must be inverses of each other, since one maps into camera space and the
    // other back out.
    const Matrix4x4 roundTrip = camera.cameraToWorldMatrix() * camera.worldToCameraMatrix();
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(roundTrip.m[i], Matrix4x4::Identity().m[i], 1e-5f) << "element " << i;
}

TEST_P(CameraPoses, ClipDepthRunsFromNearToFar) {
    Camera& camera = Posed();
    camera.SetNearClipPlane(0.5f);
    camera.SetFarClipPlane(80.0f);
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    // The sample sits off centre on purpose: clip depth must depend on the depth along forward
    // alone, not on where in the view the point lies.
    const auto ndcDepth = [&](float depth) {
        const Vector4 clip =
            viewProjection * Vector4(camera.ViewportToWorldPoint({0.3f, 0.6f, depth}), 1.0f);
        return clip.z / clip.w;
    };
    // The near plane maps to -1 and the far plane to 1, the OpenGL range, and not to 0 and 1.
    EXPECT_NEAR(ndcDepth(0.5f), -1.0f, 1e-4f);
    EXPECT_NEAR(ndcDepth(80.0f), 1.0f, 1e-4f);
}

TEST_P(CameraPoses, RaysStartOnTheNearPlaneAndPassThroughTheScreenPoint) {
    Camera& camera = Posed();
    const Vector3 screen{200, 1500, 0};
    const Ray ray = camera.ScreenPointToRay(screen);
    // The z of the screen point passed in is 0, yet the ray starts at the near plane's depth.
    EXPECT_VEC3_NEAR(
        ray.origin, camera.ScreenToWorldPoint({screen.x, screen.y, camera.nearClipPlane()}), 1e-4f);
    EXPECT_NEAR(ray.direction.Magnitude(), 1.0f, 1e-5f);
    const Vector3 far = camera.ScreenToWorldPoint({screen.x, screen.y, 25});
    // The projection gives a distance along the ray only because the direction has length 1, as
    // checked above. A positive result shows that the ray points away from the camera.
    const float along = Vector3::Dot(far - ray.origin, ray.direction);
    EXPECT_GT(along, 0.0f);
    EXPECT_VEC3_NEAR(ray.GetPoint(along), far, 1e-3f);
    if (camera.orthographic()) {
        // Without perspective the rays are parallel, so even one far from the centre runs along
        // forward.
        EXPECT_VEC3_NEAR(ray.direction, camera.forward(), 1e-6f);
    }
}

struct FieldOfViewCase {
    float fieldOfView;
    int width;
    int height;
};

// Names like "Fov70_26_1080x2340".
std::string FieldOfViewName(const testing::TestParamInfo<FieldOfViewCase>& info) {
    // GoogleTest takes only letters, digits and underscores in these names, so a fraction such as
    // 70.26 cannot go in with its point.
    return "Fov" + testing_support::NumberName(info.param.fieldOfView) + "_" +
           std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class CameraFieldOfView : public CameraTest, public testing::WithParamInterface<FieldOfViewCase> {};

TEST_P(CameraFieldOfView, TheEdgesSubtendHalfTheViewAngles) {
    const FieldOfViewCase& c = GetParam();
    Screen::SetResolution(c.width, c.height);
    Camera& camera = MakeCamera({1, 2, 3}, {10, 30, 0});
    camera.SetFieldOfView(c.fieldOfView);
    const Vector3 eye = camera.transform().position();
    const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);

    // The depth of 6 is arbitrary: an edge lies at the same angle from the axis at any depth.
    const Vector3 top = camera.ScreenToWorldPoint({w / 2, h, 6});
    EXPECT_NEAR(AngleBetween(top - eye, camera.forward()), c.fieldOfView / 2, 1e-3);
    // The set angle is vertical, so the horizontal one follows from the shape of the screen: 90
    // degrees on 1536 x 2048 gives atan(1 x 0.75), about 36.9 degrees to either side.
    const double halfHorizontal =
        Degrees(std::atan(std::tan(Radians(c.fieldOfView / 2)) * double(w) / h));
    const Vector3 right = camera.ScreenToWorldPoint({w, h / 2, 6});
    EXPECT_NEAR(AngleBetween(right - eye, camera.forward()), halfHorizontal, 1e-3);
    // Up on the screen is the camera's up, right is its right.
    EXPECT_GT(Vector3::Dot(top - eye, camera.transform().up()), 0.0f);
    EXPECT_GT(Vector3::Dot(right - eye, camera.transform().right()), 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Values, CameraFieldOfView,
                         testing::Values(FieldOfViewCase{60, 1080, 1920},
                                         FieldOfViewCase{3.8f, 720, 1280},
                                         FieldOfViewCase{70.26f, 1080, 2340},
                                         FieldOfViewCase{90, 1536, 2048},
                                         FieldOfViewCase{150, 1920, 1080}),
                         FieldOfViewName);

TEST_F(CameraTest, ASetAspectWidensTheViewNotTheScreen) {
    Screen::SetResolution(1000, 1000);
    Camera& camera = MakeCamera();
    camera.SetFieldOfView(90.0f);
    camera.SetAspect(2.0f);
    // Depth 3: the half-height is 3, the half-width 6, still spread over the same 1000 pixels.
    EXPECT_VEC3_NEAR(camera.ScreenToWorldPoint({1000, 1000, 3}), (Vector3{6, 3, 3}), 1e-4f);
    // At depth 3 the half-width is 6, so x = -3 is halfway to the left edge: 500 - 250 = 250
    // pixels.
    EXPECT_VEC3_NEAR(camera.WorldToScreenPoint({-3, 0, 3}), (Vector3{250, 500, 3}), 1e-3f);
}

TEST_F(CameraTest, OrthographicViewsKeepTheirSizeAtEveryDepth) {
    Screen::SetResolution(800, 400);
    Camera& camera = MakeCamera({0, 0, -10});
    camera.SetOrthographic(true);
    // The size is the half-height: 5 units up, and with an 800 x 400 screen twice that, 10 units,
    // to the side.
    camera.SetOrthographicSize(5.0f);
    for (float depth : {1.0f, 10.0f, 100.0f}) {
        EXPECT_VEC3_NEAR(camera.ScreenToWorldPoint({800, 400, depth}), (Vector3{10, 5, depth - 10}),
                         1e-4f);
    }
    // The camera stands at z = -10, so a point at z = 7 has depth 17; x = -10 falls on the left
    // edge, pixel 0.
    EXPECT_VEC3_NEAR(camera.WorldToScreenPoint({-10, 0, 7}), (Vector3{0, 200, 17}), 1e-3f);
}

TEST_F(CameraTest, ViewportPointsSpanTheScreenFromZeroToOne) {
    Screen::SetResolution(640, 480);
    Camera& camera = MakeCamera({0, 1, 0}, {0, 45, 0});
    // 160 of 640 pixels is 0.25 and 480 of 480 is 1; the depth passes through unchanged.
    EXPECT_VEC3_NEAR(camera.ScreenToViewportPoint({160, 480, 7}), (Vector3{0.25f, 1, 7}), 1e-6f);
    EXPECT_VEC3_NEAR(camera.ViewportToScreenPoint({0.25f, 1, 7}), (Vector3{160, 480, 7}), 1e-4f);
    const Vector3 viewport{0.8f, 0.3f, 12};
    EXPECT_VEC3_NEAR(camera.ViewportToWorldPoint(viewport),
                     camera.ScreenToWorldPoint(camera.ViewportToScreenPoint(viewport)), 1e-4f);
    EXPECT_VEC3_NEAR(camera.WorldToViewportPoint({3, 2, 5}),
                     camera.ScreenToViewportPoint(camera.WorldToScreenPoint({3, 2, 5})), 1e-5f);
    const Ray ray = camera.ViewportPointToRay({0.5f, 0.5f, 0});
    EXPECT_VEC3_NEAR(ray.direction, camera.forward(), 1e-5f);
}

TEST_F(CameraTest, ThePointerPlaneThroughAnObjectStaysAtItsDepth) {
    // How a dragged object follows the pointer: depth from the camera plane to the object.
    Camera& camera = MakeCamera({0, 12, -8}, {50, 0, 0});
    const Vector3 object{1.5f, 0.5f, 2};
    const float depth = Vector3::Dot(object - camera.transform().position(), camera.forward());
    const Vector3 pointer = camera.WorldToScreenPoint(object);
    EXPECT_NEAR(pointer.z, depth, 1e-4f);
    EXPECT_VEC3_NEAR(camera.ScreenToWorldPoint({pointer.x, pointer.y, depth}), object, 1e-4f);
    // Reusing the first depth keeps the moved point in the plane through the object that faces the
    // camera; without it a sideways drag could also push the object nearer or farther.
    const Vector3 moved = camera.ScreenToWorldPoint({pointer.x + 100, pointer.y, depth});
    EXPECT_NEAR(Vector3::Dot(moved - object, camera.forward()), 0.0f, 1e-4f);
}

TEST_F(CameraTest, SettersRejectValuesWithoutAView) {
    Camera& camera = MakeCamera();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Both 0 and 180 are refused, as the tangent of half the angle is zero at one end and
    // unbounded at the other. NaN is listed because it fails every ordinary comparison and so
    // slips past a check written as "too small or too large".
    for (float bad : {0.0f, 180.0f, -10.0f, 200.0f, nan})
        EXPECT_THROW(camera.SetFieldOfView(bad), std::invalid_argument) << bad;
    for (float bad : {0.0f, -1.0f, inf, nan}) {
        EXPECT_THROW(camera.SetAspect(bad), std::invalid_argument) << bad;
        EXPECT_THROW(camera.SetNearClipPlane(bad), std::invalid_argument) << bad;
        EXPECT_THROW(camera.SetFarClipPlane(bad), std::invalid_argument) << bad;
        EXPECT_THROW(camera.SetOrthographicSize(bad), std::invalid_argument) << bad;
    }
    // A refused value must leave the old one in place, and the failed SetAspect must not count as
    // a set aspect.
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_FLOAT_EQ(camera.aspect(), 1080.0f / 1920.0f);
}

TEST_F(CameraTest, AProjectionNeedsTheNearPlaneBeforeTheFarPlane) {
    Camera& camera = MakeCamera();
    // The setters accept equal planes, because each checks only its own value; the error comes
    // when a matrix is asked for. That lets a caller move both planes one after the other.
    camera.SetNearClipPlane(50.0f);
    camera.SetFarClipPlane(50.0f);
    EXPECT_THROW(camera.projectionMatrix(), std::logic_error);
    camera.SetOrthographic(true);
    EXPECT_THROW(camera.projectionMatrix(), std::logic_error);
    camera.SetFarClipPlane(60.0f);
    // The camera is still orthographic here, so this shows that the earlier error came from the
    // planes and not from the mode.
    EXPECT_NO_THROW(camera.projectionMatrix());
}

TEST_F(CameraTest, MainIsEmptyWithoutCameras) {
    world.CreateObject("nothing");
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraOverAnEarlierOne) {
    MakeCamera({}, {}, nullptr, "first");
    Camera& tagged = MakeCamera({}, {}, Camera::kMainCameraTag, "tagged");
    EXPECT_EQ(Camera::main(), &tagged);
}

TEST_F(CameraTest, MainFallsBackToTheFirstLiveCamera) {
    Camera& first = MakeCamera({}, {}, nullptr, "first");
    MakeCamera({}, {}, nullptr, "second");
    EXPECT_EQ(Camera::main(), &first);
}

// Three tagged cameras come before the live one, each ruled out in a different way, and the
// untagged one is also older than it, so only the right answer can pass.
TEST_F(CameraTest, MainSkipsDisabledInactiveAndDestroyedCameras) {
    Camera& disabled = MakeCamera({}, {}, Camera::kMainCameraTag, "disabled");
    Camera& inactive = MakeCamera({}, {}, Camera::kMainCameraTag, "inactive");
    Camera& destroyed = MakeCamera({}, {}, Camera::kMainCameraTag, "destroyed");
    Camera& plain = MakeCamera({}, {}, nullptr, "plain");
    Camera& live = MakeCamera({}, {}, Camera::kMainCameraTag, "live");
    disabled.SetEnabled(false);
    inactive.gameObject().SetActive(false);
    engine::DestroyImmediate(destroyed.gameObject());
    EXPECT_EQ(Camera::main(), &live);

    engine::DestroyImmediate(live.gameObject());
    // No usable tagged camera is left, so the search falls back to the untagged one instead of
    // answering null.
    EXPECT_EQ(Camera::main(), &plain);
    disabled.SetEnabled(true);
    // Enabling a camera again is enough to bring it back; the choice is not remembered from the
    // calls before.
    EXPECT_EQ(Camera::main(), &disabled);
}

TEST_F(CameraTest, MainFindsCamerasOnChildObjects) {
    GameObject& rig = world.CreateObject("rig");
    GameObject& holder = rig.CreateChild("holder");
    // The tag goes on the child that carries the camera; its parent has neither.
    holder.tag = Camera::kMainCameraTag;
    Camera& nested = holder.AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), &nested);
}

}  // namespace
