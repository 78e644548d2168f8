/*
 * Tests the static helpers for boxes, mesh volume, explosion forces, clearing of child objects,
 * random picks and child lookup. The pure functions are checked against tables of hand-computed
 * values. The others run on objects in a test world, where world.Step() advances a frame and so
 * separates what happens at once from what waits for the end of the frame. UnitCube and Box build
 * the meshes both for the size tests and for the volume tests.
 */
#include "base/extensions/Extensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/WorldFixture.h"

using BaseModule::Extensions::Extensions;
using engine::Bounds;
using engine::GameObject;
using engine::Rect;
using engine::Rigidbody2D;
using engine::Vector2;
using engine::Vector3;

namespace {

// --- Boxes ----------------------------------------------------------------------------------

struct RectCase {
    const char* name;
    // Built from a centre and a full size, not from two corners.
    Bounds bounds;
    Rect expected;
};

class ToRectTest : public testing::TestWithParam<RectCase> {};

TEST_P(ToRectTest, TakesTheMinimumCornerAndSizeAndDropsDepth) {
    EXPECT_EQ(Extensions::ToRect(GetParam().bounds), GetParam().expected);
}

// The corner is the centre minus half the size: (0, 0) with size (2, 4) gives (-1, -2), and (5,
// -5) with size (1, 1) gives (4.5, -5.5). A point keeps its position and has zero size.
INSTANTIATE_TEST_SUITE_P(
    Boxes, ToRectTest,
    testing::Values(RectCase{"atTheOrigin", Bounds({0, 0, 0}, {2, 4, 6}), Rect(-1, -2, 2, 4)},
                    RectCase{"farAndDeep", Bounds({5, -5, 100}, {1, 1, 1}),
                             Rect(4.5f, -5.5f, 1, 1)},
                    RectCase{"point", Bounds({1, 1, 1}, {0, 0, 0}), Rect(1, 1, 0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(EncapsulationTest, GrowsTheFirstBoxOverTheOthers) {
    const std::vector<Bounds> boxes{Bounds({0, 0, 0}, {2, 2, 2}), Bounds({5, 0, 0}, {2, 2, 2}),
                                    Bounds({0, -4, 1}, {1, 1, 1})};
    Bounds expected;
    // The boxes span x from -1 to 1, 4 to 6 and -0.5 to 0.5, so the union runs from -1 to 6. The
    // third box sets the low y, -4 - 0.5 = -4.5, and the high z, 1 + 0.5 = 1.5.
    expected.SetMinMax({-1, -4.5f, -1}, {6, 1, 1.5f});
    EXPECT_EQ(Extensions::Encapsulation(boxes), expected);
    // A single box comes back unchanged. Starting the union from an empty box at the origin would
    // wrongly stretch this one, which lies at x = 5.
    EXPECT_EQ(Extensions::Encapsulation(std::vector<Bounds>{boxes[1]}), boxes[1]);
}

TEST(EncapsulationTest, NoBoxesIsAnError) {
    EXPECT_THROW(Extensions::Encapsulation(std::vector<Bounds>{}), std::invalid_argument);
}

// Declared early because the size tests need it before its definition below. The default argument
// may appear only here, not again at the definition.
std::shared_ptr<engine::Mesh> UnitCube(bool clockwise = false);

class GetSizeTest : public testing_support::WorldTest {
protected:
    // Gives the object both a mesh and a renderer and places it by its world position, so it
    // occupies a unit cube centred on that point. Returns the same object so that calls can be
    // nested.
    GameObject& Drawn(GameObject& object, Vector3 at) {
        object.transform().SetPosition(at);
        object.AddComponent<engine::MeshFilter>().SetSharedMesh(UnitCube());
        object.AddComponent<engine::MeshRenderer>();
        return object;
    }
};

TEST_F(GetSizeTest, SpansTheRenderersOfTheObjectAndItsActiveDescendants) {
    GameObject& root = Drawn(world.CreateObject("root"), {0, 0, 0});
    Drawn(root.CreateChild("right"), {4, 0, 0});
    GameObject& hidden = Drawn(root.CreateChild("hidden"), {0, 50, 0});
    hidden.SetActive(false);
    // The holder has no renderer of its own. It must be passed over without ending the search,
    // since its child below does count.
    GameObject& holder = root.CreateChild("holder");
    Drawn(holder.CreateChild("deep"), {0, 0, -3});
    // The cubes at x = 0 and x = 4 span -0.5 to 4.5, which is 5. The one at z = -3 stretches the
    // depth from -3.5 to 0.5, which is 4. The hidden cube at y = 50 adds nothing, so the height
    // stays 1.
    EXPECT_EQ(Extensions::GetSize(root), Vector3(5, 1, 4));

    hidden.SetActive(true);
    // Once active, the cube at y = 50 raises the top to 50.5, and 50.5 + 0.5 = 51.
    EXPECT_EQ(Extensions::GetSize(root).y, 51.0f);
}

TEST_F(GetSizeTest, ObjectWithoutAnActiveRendererIsAnError) {
    GameObject& root = world.CreateObject("root");
    EXPECT_THROW(Extensions::GetSize(root), std::invalid_argument);
    GameObject& hidden = Drawn(root.CreateChild("hidden"), {0, 0, 0});
    // The renderer still exists but its object is inactive, which must count the same as having
    // none.
    hidden.SetActive(false);
    EXPECT_THROW(Extensions::GetSize(root), std::invalid_argument);
}

// --- Mesh volume ----------------------------------------------------------------------------

std::shared_ptr<engine::Mesh> Box(Vector3 lo, Vector3 hi, bool clockwise) {
    auto mesh = std::make_shared<engine::Mesh>();
    std::vector<Vector3> v;
    // The bits of the corner number choose low or high per axis: bit 0 for x, bit 1 for y, bit 2
    // for z. Corner 5 is therefore (hi.x, lo.y, hi.z). The triangle indices below depend on this
    // numbering.
    for (int corner = 0; corner < 8; ++corner)
        v.push_back(
            {(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z});
    mesh->SetVertices(v);
    // Two triangles per face, all wound the same way round the box.
    std::vector<int> t{0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 1, 4, 1, 5, 4,
                       2, 6, 3, 3, 6, 7, 0, 4, 2, 2, 4, 6, 1, 3, 5, 3, 7, 5};
    // Swapping the last two indices of a triangle reverses its winding and keeps its shape, so the
    // whole box turns inside out consistently.
    if (clockwise)
        for (size_t i = 0; i < t.size(); i += 3)
            std::swap(t[i + 1], t[i + 2]);
    mesh->SetTriangles(t);
    return mesh;
}

std::shared_ptr<engine::Mesh> UnitCube(bool clockwise) {
    return Box({-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, clockwise);
}

struct VolumeCase {
    const char* name;
    std::shared_ptr<engine::Mesh> mesh;
    float expected;
};

class VolumeTest : public testing::TestWithParam<VolumeCase> {};

// The cases cover both windings, a box around the origin, one touching it and one far from it,
// because a volume summed from signed pyramids must not depend on where the origin lies. The brick
// gives 2 * 3 * 4 = 24, and a mesh without triangles gives 0.
TEST_P(VolumeTest, IsTheEnclosedVolumeWhicheverTheWinding) {
    EXPECT_NEAR(Extensions::GetVolumeOfMesh(*GetParam().mesh), GetParam().expected, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Meshes, VolumeTest,
    testing::Values(VolumeCase{"unitCube", UnitCube(false), 1.0f},
                    VolumeCase{"unitCubeClockwise", UnitCube(true), 1.0f},
                    VolumeCase{"cornerCube", Box({0, 0, 0}, {1, 1, 1}, false), 1.0f},
                    VolumeCase{"farCube", Box({10, 20, 30}, {11, 21, 31}, true), 1.0f},
                    VolumeCase{"brick", Box({0, 0, 0}, {2, 3, 4}, false), 24.0f},
                    VolumeCase{"empty", std::make_shared<engine::Mesh>(), 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

// Vertices replaced by fewer after the triangles were set: the triangles left pointing past
// them are skipped, never read.
TEST(VolumeOfMeshTest, TrianglesPastTheVerticesAreSkipped) {
    // The box starts at z = 1 and not at 0, since a face in a plane through the origin would add
    // no volume and the test could not tell it from a skipped one.
    auto mesh = Box({0, 0, 1}, {1, 1, 2}, false);
    // The first four corners are those with bit 2 clear, so they form the face at z = 1. Only the
    // first two triangles, (0, 2, 1) and (1, 2, 3), stay within them.
    std::vector<Vector3> bottom(mesh->vertices().begin(), mesh->vertices().begin() + 4);
    mesh->SetVertices(bottom);
    // Only the face at z = 1 is left: a pyramid from the origin of height 1 over area 1.
    EXPECT_NEAR(Extensions::GetVolumeOfMesh(*mesh), 1.0f / 3.0f, 1e-6f);
}

// --- Explosion force ------------------------------------------------------------------------

class ExplosionTest : public testing_support::WorldTest {
protected:
    // Without gravity, the movement seen in these tests comes from the explosion alone.
    ExplosionTest() { engine::Physics2DWorld::Of(world).SetGravity({0, 0}); }

    Rigidbody2D& BodyAt(Vector3 at) {
        GameObject& object = world.CreateObject("body");
        object.transform().SetPosition(at);
        return object.AddComponent<Rigidbody2D>();
    }
};

struct ExplosionCase {
    const char* name;
    Vector3 body;
    Vector2 expected;  // force 10 from the origin with radius 4
};

class ExplosionForceTest : public ExplosionTest,
                           public testing::WithParamInterface<ExplosionCase> {};

// The expected values follow force * (1 - distance / radius) along the direction from the
// explosion to the body. At (3, 4) the distance is 5, so 10 * (1 - 5/4) = -2.5, and along (0.6,
// 0.8) that gives (-1.5, -2). At the centre there is no direction, and the force is zero.
TEST_P(ExplosionForceTest, PushFallsOffWithDistanceAndTurnsIntoAPullBeyondTheRadius) {
    Rigidbody2D& body = BodyAt(GetParam().body);
    Extensions::AddExplosionForce(body, 10.0f, Vector3::zero(), 4.0f);
    // Reads the accumulated force before any step, so the result does not depend on mass or time
    // step.
    EXPECT_NEAR(body.totalForce().x, GetParam().expected.x, 1e-5f);
    EXPECT_NEAR(body.totalForce().y, GetParam().expected.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(
    Distances, ExplosionForceTest,
    testing::Values(ExplosionCase{"halfRadius", {2, 0, 0}, {5, 0}},
                    ExplosionCase{"atRadius", {0, 4, 0}, {0, 0}},
                    ExplosionCase{"twiceRadius", {0, -8, 0}, {0, 10}},
                    ExplosionCase{"atTheCentre", {0, 0, 0}, {0, 0}},
                    ExplosionCase{"diagonal", {3, 4, 0}, {-1.5f, -2.0f}},
                    // Depth counts in the distance; the push uses only x and y.
                    ExplosionCase{"inDepth", {0, 0, 2}, {0, 0}},
                    ExplosionCase{"partlyInDepth", {0, 2, 2}, {0, 10 * 0.70710678f * 0.29289322f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExplosionTest, UpliftAddsAnUpwardForce) {
    Rigidbody2D& body = BodyAt({2, 0, 0});
    // The sideways part is the same 5 as without uplift. The upward part is 10 * (1 - 1/4) = 7.5.
    Extensions::AddExplosionForce(body, 10.0f, Vector3::zero(), 4.0f, 1.0f);
    EXPECT_NEAR(body.totalForce().x, 5.0f, 1e-5f);
    EXPECT_NEAR(body.totalForce().y, 7.5f, 1e-5f);

    Rigidbody2D& centre = BodyAt({0, 0, 0});
    Extensions::AddExplosionForce(centre, 10.0f, Vector3::zero(), 4.0f, 8.0f);
    // The body sits at the centre, so only the uplift term acts: 10 * (1 - 8/4) = -10.
    EXPECT_EQ(centre.totalForce(), Vector2(0.0f, -10.0f));
}

TEST_F(ExplosionTest, BodyIsPushedAtTheNextStep) {
    Rigidbody2D& near = BodyAt({-1, 0, 0});
    Rigidbody2D& far = BodyAt({9, 0, 0});
    // At distance 1 of radius 3 the push is 60 * (1 - 1/3) = 40, away from the origin and so to
    // the left. At distance 9 it is 60 * (1 - 3) = -120, a pull that also points left.
    Extensions::AddExplosionForce(near, 60.0f, Vector3::zero(), 3.0f);
    Extensions::AddExplosionForce(far, 60.0f, Vector3::zero(), 3.0f);
    world.Step();
    EXPECT_LT(near.velocity().x, 0.0f);
    EXPECT_LT(far.velocity().x, 0.0f);  // pulled back towards the explosion
    world.StepFrames(30);
    EXPECT_LT(near.position().x, -1.0f);
    EXPECT_LT(far.position().x, 9.0f);
}

TEST_F(ExplosionTest, ZeroRadiusDoesNotPoisonTheBody) {
    Rigidbody2D& body = BodyAt({1, 0, 0});
    // A plain distance / radius would be 1/0 in this call and 0/0 in the next, where the explosion
    // sits on the body. An infinity or NaN in the force would spread into position and velocity at
    // the step.
    Extensions::AddExplosionForce(body, 10.0f, Vector3::zero(), 0.0f, 0.0f);
    Extensions::AddExplosionForce(body, 10.0f, Vector3(1, 0, 0), 0.0f);
    world.Step();
    EXPECT_TRUE(std::isfinite(body.position().x));
    EXPECT_TRUE(std::isfinite(body.velocity().x) && std::isfinite(body.velocity().y));
}

// --- Immediate clearing ---------------------------------------------------------------------

class ClearImmediateTest : public testing_support::WorldTest {};

TEST_F(ClearImmediateTest, RemovesEveryChildAtOnce) {
    GameObject& node = world.CreateObject("node");
    // A Ref tests false once its object is destroyed, so the loop below can check the children
    // themselves and not just the node's child list.
    std::vector<engine::Ref<GameObject>> children;
    for (int i = 0; i < 4; ++i) {
        GameObject& child = node.CreateChild("child");
        child.CreateChild("grandchild");
        // One inactive child is included, since clearing must not pass over those.
        if (i == 2)
            child.SetActive(false);
        children.emplace_back(child);
    }
    Extensions::ClearImmediate(node.transform());
    // Checked before any step: the children have to be gone as soon as the call returns.
    EXPECT_EQ(node.childCount(), 0u);
    for (const auto& child : children)
        EXPECT_FALSE(child);
    world.Step();
    EXPECT_EQ(node.childCount(), 0u);
}

TEST_F(ClearImmediateTest, ChildrenMadeAfterwardsInTheSameFrameStay) {
    GameObject& node = world.CreateObject("node");
    node.CreateChild("old");
    Extensions::ClearImmediate(node.transform());
    node.CreateChild("new");
    world.Step();
    // A clear that also left work for the end of the frame could take the new child with it. Here
    // it must survive the step.
    ASSERT_EQ(node.childCount(), 1u);
    EXPECT_EQ(node.child(0).name(), "new");
}

TEST_F(ClearImmediateTest, NodeWithoutChildrenIsLeftAlone) {
    GameObject& node = world.CreateObject("node");
    Extensions::ClearImmediate(node.transform());
    EXPECT_EQ(node.childCount(), 0u);
    EXPECT_TRUE(node.IsLive());
}

}  // namespace

namespace {

using BaseModule::Extensions::Extensions;

TEST(ExtensionsRandomTest, SeededPicksRepeatAndCoverTheSequence) {
    const std::vector<int> levels{1, 2, 3, 4, 5, 6, 7, 8};
    std::set<int> seen;
    for (int seed : {21000, 22000, 23000, 24000, 25000, 26000, 27000, 28000, 29000, 30000}) {
        // Two generators with the same seed must lead to the same pick, so the choice depends on
        // nothing but the generator passed in.
        engine::RandomGenerator first(seed), second(seed);
        int picked = Extensions::Random(levels, first);
        EXPECT_EQ(picked, Extensions::Random(levels, second)) << seed;
        seen.insert(picked);
    }
    // More than one distinct pick over ten seeds rules out a function that answers the same item
    // whatever the seed.
    EXPECT_GT(seen.size(), 1u);
    // No generator is passed here, so the draw is not under the test's control. With one item the
    // answer is still certain, and repeating it would expose an index past the end.
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(Extensions::Random(std::vector<int>{9}), 9);
    EXPECT_THROW(Extensions::Random(std::vector<int>{}), std::invalid_argument);
}

class ExtensionsChildrenTest : public testing_support::WorldTest {};

TEST_F(ExtensionsChildrenTest, ClearTakesEffectAtTheEndOfTheFrameAndSparesNewChildren) {
    engine::GameObject& node = world.CreateObject("node");
    node.CreateChild("old a");
    node.CreateChild("old b");
    Extensions::Clear(node.transform());
    node.CreateChild("new");
    // Both old children are still attached along with the new one, which is where Clear differs
    // from ClearImmediate.
    EXPECT_EQ(node.childCount(), 3u);
    world.Step();
    // The old children were marked when Clear was called, so the one added later in the same frame
    // is not among them.
    ASSERT_EQ(node.childCount(), 1u);
    EXPECT_EQ(node.child(0).name(), "new");
}

TEST_F(ExtensionsChildrenTest, GetAllChildrenKeepsChildOrderWithGaps) {
    struct Tag : engine::Behaviour {};
    engine::GameObject& node = world.CreateObject("node");
    auto& first = node.CreateChild("a").AddComponent<Tag>();
    node.CreateChild("b");
    auto& third = node.CreateChild("c").AddComponent<Tag>();
    // Sits one level too deep: only direct children are looked at, so this Tag must not appear in
    // the result.
    node.child(0).CreateChild("grandchild").AddComponent<Tag>();
    // There is one entry per child in child order, with nullptr for "b", which has no Tag. The
    // index in the result therefore matches the child's index.
    EXPECT_EQ(Extensions::GetAllChildren<Tag>(node.transform()),
              (std::vector<Tag*>{&first, nullptr, &third}));
}

}  // namespace
