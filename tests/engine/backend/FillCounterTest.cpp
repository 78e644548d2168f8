/*
 * Checks the count of shaded pixels at two levels. The first tests feed triangles straight to a
 * FillCounter, in screen or clip space, and compare the result with areas worked out by hand. The
 * last ones draw small scenes offscreen with counting switched on and read the renderer's own
 * counter after a frame. Overdraw is the same count divided by the screen's area, so 1 means every
 * pixel shaded once on average.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/FillCounter.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/backend/OffscreenFixture.h"

namespace {

using engine::Rect;
using engine::Vector2;
using engine::Vector3;
using engine::backend::FillCounter;

struct TriangleCase {
    const char* name;
    Vector2 a, b, c;
    std::optional<Rect> scissor;
    // The area left after clipping to the screen and to the scissor, if there is one.
    double pixels;
};

class FillCounterAreaTest : public testing::TestWithParam<TriangleCase> {};

// On a 100 x 100 screen.
TEST_P(FillCounterAreaTest, CountsTheClippedArea) {
    const TriangleCase& c = GetParam();
    FillCounter fill;
    fill.Begin(100, 100);
    fill.Add(c.a, c.b, c.c, c.scissor);
    EXPECT_NEAR(fill.pixels(), c.pixels, 1e-3);
    EXPECT_NEAR(fill.overdraw(), c.pixels / 10000, 1e-7);
}

// The slanted edges make the clipped areas easy to check. HalfOffTheLeft keeps the corner (0,0),
// (50,0), (0,50), which is 1250. PastEveryEdge has its long side on x + y = 200, just touching the
// corner (100,100), so the whole screen counts. ScissorPastTheScreen keeps (50,0), (100,0),
// (50,50), again 1250. Degenerate has its three points on one line, so its area is zero.
INSTANTIATE_TEST_SUITE_P(
    Triangles, FillCounterAreaTest,
    testing::Values(
        TriangleCase{"Inside", {10, 10}, {50, 10}, {10, 50}, std::nullopt, 800},
        TriangleCase{"EitherWinding", {10, 10}, {10, 50}, {50, 10}, std::nullopt, 800},
        TriangleCase{"HalfOffTheLeft", {-50, 0}, {50, 0}, {-50, 100}, std::nullopt, 1250},
        TriangleCase{"PastEveryEdge", {-100, -100}, {300, -100}, {-100, 300}, std::nullopt, 10000},
        TriangleCase{"CutByTheScissor", {0, 0}, {100, 0}, {0, 100}, Rect(0, 0, 50, 50), 2500},
        TriangleCase{"OutsideTheScissor", {60, 60}, {90, 60}, {60, 90}, Rect(0, 0, 50, 50), 0},
        TriangleCase{
            "ScissorPastTheScreen", {0, 0}, {100, 0}, {0, 100}, Rect(50, -20, 100, 200), 1250},
        TriangleCase{"Degenerate", {10, 10}, {20, 20}, {30, 30}, std::nullopt, 0}),
    [](const testing::TestParamInfo<TriangleCase>& info) { return std::string(info.param.name); });

TEST(FillCounterTest, ProjectsAndKeepsWhatLiesBeforeTheNearPlane) {
    FillCounter fill;
    fill.Begin(100, 100);
    // Clip space is the view: x and y from -1 to 1 cover the screen.
    fill.Add(engine::Matrix4x4::Identity(), {-1, -1, 0}, {1, -1, 0}, {-1, 1, 0});
    // The triangle is half of the view, so half of the 10000 pixels.
    EXPECT_NEAR(fill.pixels(), 5000, 1e-3);
    // Half of it behind the near plane (z < -w): half of the area is left.
    fill.Begin(100, 100);
    // Depth runs from -3 at the bottom edge to 1 at the tip, so the near plane cuts at y = 0. Only
    // the tip is kept, a quarter of 5000: 1250.
    fill.Add(engine::Matrix4x4::Identity(), {-1, -1, -3}, {1, -1, -3}, {-1, 1, 1});
    // The depths are swapped, so here the tip is lost and 3750 remain, which makes 5000 together.
    fill.Add(engine::Matrix4x4::Identity(), {-1, -1, 1}, {1, -1, 1}, {-1, 1, -3});
    EXPECT_NEAR(fill.pixels(), 5000, 1e-3);
}

// Two squares over the whole of a 64 x 64 screen, one at depth 0 and one at 0.5: where the
// depth test runs before the shader, what the first hides is not shaded.
struct DepthCase {
    const char* name;
    float firstZ, secondZ;
    FillCounter::Depth depth;
    // The expected overdraw: 1 when the second square is hidden, 2 when both are shaded.
    double screens;
};

class FillCounterDepthTest : public testing::TestWithParam<DepthCase> {};

TEST_P(FillCounterDepthTest, CountsWhatPassesTheDepthTestWhereItRunsFirst) {
    const DepthCase& c = GetParam();
    FillCounter fill;
    fill.Begin(64, 64);
    for (float z : {c.firstZ, c.secondZ}) {
        const auto& identity = engine::Matrix4x4::Identity();
        // Two triangles make the square. The pixels along their shared diagonal must count once:
        // 64 extra ones would add about 0.016 to the overdraw, well past the tolerance.
        fill.Add(identity, {-1, -1, z}, {1, -1, z}, {1, 1, z}, c.depth);
        fill.Add(identity, {-1, -1, z}, {1, 1, z}, {-1, 1, z}, c.depth);
    }
    EXPECT_NEAR(fill.overdraw(), c.screens, 1e-3);
}

// Smaller z is nearer. Only a near square that was drawn first and wrote its depth saves any
// shading; equal depth still passes the test, and kEarlyTest leaves no depth behind for the second
// square to fail against.
INSTANTIATE_TEST_SUITE_P(
    Squares, FillCounterDepthTest,
    testing::Values(DepthCase{"NearFirstHidesFar", 0, 0.5f, FillCounter::Depth::kEarlyWrite, 1},
                    DepthCase{"FarFirstIsOverdrawn", 0.5f, 0, FillCounter::Depth::kEarlyWrite, 2},
                    DepthCase{"EqualDepthPasses", 0, 0, FillCounter::Depth::kEarlyWrite, 2},
                    DepthCase{"TestedOnlyHidesNothing", 0, 0.5f, FillCounter::Depth::kEarlyTest, 2},
                    DepthCase{"ShadedBeforeTheTest", 0, 0.5f, FillCounter::Depth::kShadesAll, 2}),
    [](const testing::TestParamInfo<DepthCase>& info) { return std::string(info.param.name); });

// Scenes of known area drawn offscreen at 200 x 200: the renderer counts what it drew.
class FrameFillTest : public backend_test::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        // Counting is turned on before the first frame is drawn; the check covers a set-up that
        // left no renderer.
        if (renderer)
            renderer->SetCountingFill(true);
    }

    engine::GameObject& AddCanvas() {
        engine::GameObject& object = world.CreateObject("Canvas");
        object.AddComponent<engine::Canvas>();
        return object;
    }

    static engine::GameObject& AddImage(engine::GameObject& parent, Vector2 size,
                                        Vector2 position = {}) {
        engine::GameObject& object = parent.CreateChild("image");
        auto& rect = engine::RectTransform::Require(object);
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(position);
        object.AddComponent<engine::Image>().color = engine::Color(1, 0, 0);
        return object;
    }

    // Draws one frame and returns that frame's count, so objects must be added before the call.
    double Pixels() {
        world.Step();
        return renderer->fill().pixels();
    }
};

TEST_F(FrameFillTest, CountsEachImageOnceWhereItShows) {
    engine::GameObject& canvas = AddCanvas();
    AddImage(canvas, {200, 200});
    EXPECT_NEAR(Pixels(), 40000, 1);
    EXPECT_NEAR(renderer->fill().overdraw(), 1.0, 1e-4);
    // Over it, a quarter-screen panel and one hanging half off the right edge.
    AddImage(canvas, {100, 100});
    // Centred 100 pixels right of the middle, it spans x 150 to 250, and 50 x 100 of it is on
    // screen.
    AddImage(canvas, {100, 100}, {100, 0});
    // The count starts afresh each frame: 55000, without the 40000 of the frame before.
    EXPECT_NEAR(Pixels(), 40000 + 10000 + 5000, 1);
    // 55000 / 40000.
    EXPECT_NEAR(renderer->fill().overdraw(), 1.375, 1e-4);
}

TEST_F(FrameFillTest, AMaskCountsOnlyWhatItLetsThrough) {
    engine::GameObject& masked = AddImage(AddCanvas(), {100, 100});
    masked.AddComponent<engine::RectMask2D>();
    // A child four times the mask's size draws inside it alone.
    AddImage(masked, {200, 200});
    // The mask's own image counts in full, and the child's 40000 pixels are cut to the mask's
    // 10000.
    EXPECT_NEAR(Pixels(), 10000 + 10000, 1);
}

TEST_F(FrameFillTest, CountsAMeshByItsProjectedArea) {
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.tag = engine::Camera::kMainCameraTag;
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::Camera>();
    camera.SetOrthographic(true);
    // The size is half the view's height, so 200 pixels show two units and one unit is 100 pixels.
    camera.SetOrthographicSize(1);
    // From -0.5 to 1.5 in x: a quarter of it lies off the right edge.
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {1.5f, 0.5f, 0}, {1.5f, -0.5f, 0}});
    mesh->SetTriangles({0, 1, 2, 0, 2, 3});
    engine::GameObject& object = world.CreateObject("square");
    object.AddComponent<engine::MeshFilter>().SetSharedMesh(mesh);
    object.AddComponent<engine::MeshRenderer>();
    // The view ends at x = 1, so 1.5 of the mesh's 2 units show, at a height of 1.
    EXPECT_NEAR(Pixels(), 150 * 100, 1);
    // Both triangles go out in a single draw.
    EXPECT_EQ(renderer->fill().draws(), 1);
}

}  // namespace
