/*
 * Checks how a resizer fits the main camera's vertical angle and the canvas scaler to the screen's
 * shape. The fit happens once, in the first step after the resizer is created, so tests set the
 * screen and add the camera before stepping. The angle follows the camera's aspect and the scaler
 * follows the screen's, each compared with the design's.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/CameraResizer.h"
#include "support/WorldFixture.h"

namespace {

class CameraResizerTest : public testing_support::WorldTest {
protected:
    // The screen is global state, so it is reset before and after each test. The scaler starts at
    // 0.5, which is neither of the values 0 and 1 that a fit writes, so an untouched scaler can be
    // recognised.
    CameraResizerTest() {
        engine::Screen::Reset();
        engine::GameObject& canvasObject = world.CreateObject("Canvas");
        canvasObject.AddComponent<engine::Canvas>();
        scaler = canvasObject.AddComponent<engine::CanvasScaler>();
        scaler->SetMatchWidthOrHeight(0.5f);
    }
    ~CameraResizerTest() override { engine::Screen::Reset(); }

    engine::Camera& AddCamera() {
        engine::GameObject& object = world.CreateObject("Main Camera");
        object.tag = engine::Camera::kMainCameraTag;
        return object.AddComponent<engine::Camera>();
    }

    // `size` is an angle in degrees: the vertical field of view at the design's own shape.
    void AddResizer(engine::Vector2 design, float size) {
        world.CreateObject("Resizer").AddComponentWith<CameraResizer>([&](CameraResizer& r) {
            r.defaultResolution = design;
            r.defaultSize = size;
        });
    }

    engine::Ref<engine::CanvasScaler> scaler;
};

// The expected values follow 2 atan(tan(fov / 2) / aspect). For 90 degrees at 0.5 that is tan 45 =
// 1, divided by 0.5 gives 2, and 2 atan(2) is 126.87.
TEST(CalcVerticalFovTest, TurnsAnAngleAcrossTheOtherAxis) {
    struct Case {
        float fov, aspect, expected;
    };
    const Case cases[] = {
        {60.0f, 1.0f, 60.0f},
        {90.0f, 0.5f, 126.8699f},           // 2 atan(2)
        {60.0f, 1.0f / 0.5625f, 35.9834f},  // the design's horizontal angle
        {35.9834f, 0.4615385f, 70.2636f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraResizer::CalcVerticalFov(c.fov, c.aspect), c.expected, 2e-3)
            << c.fov << " at " << c.aspect;
    // Going there and back gives the angle again.
    const float across = CameraResizer::CalcVerticalFov(3.8f, 1.0f / 0.5625f);
    EXPECT_NEAR(CameraResizer::CalcVerticalFov(across, 0.5625f), 3.8f, 1e-5);
}

TEST_F(CameraResizerTest, KeepsTheDesignWidthOnNarrowScreensAndTheAngleOnWideOnes) {
    struct Case {
        int width, height;
        float fov;
        float match;  // 0 width, 1 height
        const char* aspectText;
    };
    // On the narrow screen the design's 60 degrees become 35.98 across, and 35.98 across at 1080 /
    // 2340 become 70.26 down. An aspect equal to the design's takes the same path as a wider one:
    // the angle stays and the match is 1.
    const Case cases[] = {
        {1080, 2340, 70.26f, 0.0f, "0.461538"},  // narrower than the design
        {1536, 2048, 60.0f, 1.0f, "0.75"},       // wider
        {720, 1280, 60.0f, 1.0f, "0.5625"},      // exactly the design
        {1440, 2560, 60.0f, 1.0f, "0.5625"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The whole log is compared below, so lines from the previous round have to go.
        log.Clear();
        engine::Screen::SetResolution(c.width, c.height);
        engine::Camera& camera = AddCamera();
        AddResizer({720, 1280}, 60.0f);
        world.Step();
        EXPECT_NEAR(camera.fieldOfView(), c.fov, 0.01f);
        EXPECT_EQ(scaler->matchWidthOrHeight(), c.match);
        EXPECT_EQ(log.Texts(),
                  (std::vector<std::string>{
                      engine::Format("resize camera Main Camera : {0}", camera.fieldOfView()),
                      std::string("def 0.5625 cam ") + c.aspectText}));
        // The old camera must be gone before the next round, or two objects would carry the main
        // camera tag. Earlier resizers stay in the world but have already done their one fit.
        engine::Destroy(camera.gameObject());
        world.Step();
    }
}

TEST_F(CameraResizerTest, FitsOnceWithTheDefaultDesign) {
    engine::Screen::SetResolution(1080, 2340);
    engine::Camera& camera = AddCamera();
    world.CreateObject("Resizer").AddComponent<CameraResizer>();  // 720 x 1280, 3.8 degrees
    EXPECT_EQ(camera.fieldOfView(), 60.0f);  // fitted when it starts, not at creation
    world.Step();
    const float fitted = camera.fieldOfView();
    // Turns the default angle into the horizontal one with the design's inverse aspect, then back
    // into a vertical one with the screen's aspect.
    const float expected = CameraResizer::CalcVerticalFov(
        CameraResizer::CalcVerticalFov(3.8f, 1280.0f / 720.0f), 1080.0f / 2340.0f);
    EXPECT_NEAR(fitted, expected, 1e-4);
    EXPECT_GT(fitted, 3.8f);

    engine::Screen::SetResolution(1536, 2048);  // later changes are not followed
    world.StepFrames(3);
    EXPECT_EQ(camera.fieldOfView(), fitted);
    EXPECT_EQ(log.Count(engine::Format("def {0} cam {1}", 0.5625f, 1080.0f / 2340.0f)), 1);
}

TEST_F(CameraResizerTest, TheCamerasOwnAspectDecidesTheAngleAndTheScreenTheScaler) {
    engine::Screen::SetResolution(1080, 2340);
    engine::Camera& camera = AddCamera();
    // Aspect 1 is above the design's 0.5625, so the angle stays 60, while the screen's 0.46 is
    // below it, so the scaler matches the width.
    camera.SetAspect(1.0f);  // wider than the design, whatever the screen
    AddResizer({720, 1280}, 60.0f);
    world.Step();
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

TEST_F(CameraResizerTest, WithoutACameraItWarnsAndLeavesTheScalerAlone) {
    AddResizer({720, 1280}, 60.0f);
    world.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CameraResizer found no main camera"));
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.5f);
}

TEST_F(CameraResizerTest, AnAngleOutOfRangeKeepsTheCameraAsItIs) {
    engine::Screen::SetResolution(1080, 2340);
    engine::Camera& camera = AddCamera();
    AddResizer({720, 1280}, 200.0f);
    world.Step();
    // 60 is the angle a new camera has. The scaler is still set, so a rejected angle does not stop
    // the rest of the fit.
    EXPECT_EQ(camera.fieldOfView(), 60.0f);
    EXPECT_EQ(scaler->matchWidthOrHeight(), 0.0f);
}

}  // namespace
