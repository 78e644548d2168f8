/*
 * Tests polygon colliders from two sides: the paths they store, and the shapes those paths become
 * in the simulation. The simulation tests drop a crate, let the world run long enough for it to
 * settle, and compare its resting height with the one worked out from the outline. Several of them
 * change the outline, the transform or the body in between, to see that the running simulation
 * follows. The expected height is the top of the obstacle plus half the side of the crate.
 */
#include "engine/physics2d/PolygonCollider2D.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "engine/core/Objects.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "support/WorldFixture.h"
#include "tests/engine/physics2d/Physics2DTestScene.h"

using engine::GameObject;
using engine::Physics2DWorld;
using engine::PolygonCollider2D;
using engine::Rigidbody2D;
using engine::Vector2;
using physics2d_test::BoxPath;
using physics2d_test::Crate;
using physics2d_test::Obstacle;
using Path = std::vector<Vector2>;

namespace {

// Ground() is a box 20 wide and 1 high centred at y = -0.5, so a default crate on it rests with
// its centre at y = 0.5.
class PolygonCollider2DTest : public testing_support::WorldTest {
protected:
    // Ground whose top is at y = 0.
    GameObject& Ground() { return Obstacle(world, BoxPath(10.0f, 0.5f), {0.0f, -0.5f}); }
};

TEST_F(PolygonCollider2DTest, PathsAreKeptAsGiven) {
    PolygonCollider2D& collider = world.CreateObject("c").AddComponent<PolygonCollider2D>();
    EXPECT_EQ(collider.pathCount(), 0);
    EXPECT_TRUE(collider.points().empty());
    collider.SetPathCount(2);
    collider.SetPath(0, BoxPath(1.0f, 1.0f));
    collider.SetPath(1, {{0, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(collider.GetPath(1), (Path{{0, 0}, {1, 0}, {0, 1}}));
    // Four corners of the box plus three of the triangle; points() below reads path 0 alone.
    EXPECT_EQ(collider.GetTotalPointCount(), 7);
    EXPECT_EQ(collider.points(), BoxPath(1.0f, 1.0f));

    // SetPoints replaces the whole set of paths, not just path 0, so the count drops from 2 to 1.
    collider.SetPoints({{0, 0}, {2, 0}, {0, 2}});
    EXPECT_EQ(collider.pathCount(), 1);
    EXPECT_EQ(collider.GetTotalPointCount(), 3);
    collider.SetPathCount(0);
    EXPECT_EQ(collider.GetTotalPointCount(), 0);
}

TEST_F(PolygonCollider2DTest, PathIndexOutsideTheCollidersPathsThrows) {
    PolygonCollider2D& collider = world.CreateObject("c").AddComponent<PolygonCollider2D>();
    collider.SetPathCount(1);
    // With one path, 0 is the sole valid index: -1 lies below the range, 1 is the first index past
    // it, and 5 is further out.
    for (int index : {-1, 1, 5}) {
        EXPECT_THROW(collider.GetPath(index), std::out_of_range) << index;
        EXPECT_THROW(collider.SetPath(index, {}), std::out_of_range) << index;
    }
}

TEST_F(PolygonCollider2DTest, CrateComesToRestOnTheGround) {
    Ground();
    Rigidbody2D& crate = Crate(world, {0.0f, 3.0f});
    // The fall of 2.5 units takes about 0.7 s, which leaves over 2 s for the crate to settle.
    world.StepSeconds(3.0);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
    EXPECT_NEAR(crate.position().x, 0.0f, 0.01f);
    EXPECT_NEAR(crate.velocity().y, 0.0f, 0.05f);
}

TEST_F(PolygonCollider2DTest, RestingCrateLiftedByCodeFallsAgain) {
    Ground();
    Rigidbody2D& crate = Crate(world, {0.0f, 1.0f});
    world.StepSeconds(4.0);  // long enough to fall asleep
    // The move is made on the transform, not on the body. The simulation has to notice it and wake
    // the body, or the crate would hang at y = 5.
    crate.transform().SetPosition({0.0f, 5.0f, 0.0f});
    world.StepSeconds(3.0);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST_F(PolygonCollider2DTest, GroundListedClockwiseHoldsTheCrateToo) {
    Path clockwise = BoxPath(10.0f, 0.5f);
    // Reversing the corners gives the same box with the opposite winding, so the crate must rest
    // at the same height as on Ground().
    std::reverse(clockwise.begin(), clockwise.end());
    Obstacle(world, clockwise, {0.0f, -0.5f});
    Rigidbody2D& crate = Crate(world, {0.0f, 3.0f});
    world.StepSeconds(3.0);
    EXPECT_NEAR(crate.position().y, 0.5f, 0.05f);
}

TEST_F(PolygonCollider2DTest, ConcaveCupHoldsTheCrateInside) {
    // A U: floor from y = 0 to 1, walls up to y = 4, an opening 2 wide between x = -1 and 1.
    Obstacle(world, {{-2, 0}, {2, 0}, {2, 4}, {1, 4}, {1, 1}, {-1, 1}, {-1, 4}, {-2, 4}});
    // The crate is 0.8 wide in an opening of 2, so its centre can shift by 0.6 to either side,
    // hence the bounds of 0.61. On the floor at y = 1 its centre is at 1.4; if the U were filled
    // in to its convex hull, it would rest at 4.4.
    Rigidbody2D& crate = Crate(world, {0.0f, 6.0f}, 0.4f);
    world.StepSeconds(3.0);
    EXPECT_NEAR(crate.position().y, 1.4f, 0.05f);
    EXPECT_GT(crate.position().x, -0.61f);
    EXPECT_LT(crate.position().x, 0.61f);
}

TEST_F(PolygonCollider2DTest, ColliderOnAChildShapesTheParentsBody) {
    Ground();
    GameObject& parent = world.CreateObject("parent");
    parent.transform().SetPosition({0.0f, 3.0f, 0.0f});
    Rigidbody2D& body = parent.AddComponent<Rigidbody2D>();
    GameObject& child = parent.CreateChild("child");
    child.transform().SetLocalPosition({0.0f, -1.0f, 0.0f});
    PolygonCollider2D& collider = child.AddComponent<PolygonCollider2D>();
    collider.SetPoints(BoxPath(0.5f, 0.5f));
    // The collider finds the body on its parent at once, before a step has run.
    EXPECT_EQ(collider.attachedRigidbody(), &body);

    world.StepSeconds(3.0);
    EXPECT_EQ(Physics2DWorld::Find(world)->bodyCount(), 2u);  // the ground and the parent
    EXPECT_NEAR(child.transform().position().y, 0.5f, 0.05f);
    // The child hangs 1 below the parent, so with the box centred at 0.5 the body's own origin is
    // at 1.5.
    EXPECT_NEAR(body.position().y, 1.5f, 0.05f);
}

TEST_F(PolygonCollider2DTest, ColliderJoinsABodyAddedLater) {
    GameObject& object = world.CreateObject("object");
    PolygonCollider2D& collider = object.AddComponent<PolygonCollider2D>();
    collider.SetPoints(BoxPath(0.5f, 0.5f));
    world.Step();
    EXPECT_EQ(collider.attachedRigidbody(), nullptr);
    Physics2DWorld& physics = *Physics2DWorld::Find(world);
    // A collider without a rigid body still counts as one body in the simulation.
    EXPECT_EQ(physics.bodyCount(), 1u);

    Rigidbody2D& body = object.AddComponent<Rigidbody2D>();
    world.Step();
    EXPECT_EQ(collider.attachedRigidbody(), &body);
    // The collider has moved over to the new body. A count of 2 would mean that its former static
    // body was left behind.
    EXPECT_EQ(physics.bodyCount(), 1u);

    // And becomes a static obstacle again when the body goes.
    engine::DestroyImmediate(body);
    // The object fell for just one step, far less than the tolerance, so its top is still close to
    // y = 0.5 and the crate rests at 1.0.
    Rigidbody2D& crate = Crate(world, {0.0f, 3.0f}, 0.5f);
    world.StepSeconds(3.0);
    EXPECT_EQ(physics.bodyCount(), 2u);
    EXPECT_NEAR(crate.position().y, 1.0f, 0.05f);
}

TEST_F(PolygonCollider2DTest, NewOutlineTakesEffectAtTheNextStep) {
    GameObject& ground = Ground();
    Rigidbody2D& crate = Crate(world, {0.0f, 1.0f});
    world.StepSeconds(2.0);
    ASSERT_NEAR(crate.position().y, 0.5f, 0.05f);
    // Local to the ground object at y = -0.5: the top goes down to y = -2.5.
    ground.GetComponent<PolygonCollider2D>()->SetPath(
        0, {{-10.0f, -2.5f}, {10.0f, -2.5f}, {10.0f, -2.0f}, {-10.0f, -2.0f}});
    // The crate already lies still here, so the new outline must also set it moving again. The new
    // top at -2.5 plus half a crate gives -2.0.
    world.StepSeconds(2.0);
    EXPECT_NEAR(crate.position().y, -2.0f, 0.05f);
}

TEST_F(PolygonCollider2DTest, StaticObstacleMovedByCodeMovesItsShape) {
    GameObject& ground = Ground();
    Rigidbody2D& crate = Crate(world, {0.0f, 1.0f});
    world.StepSeconds(2.0);
    // Moving the centre from -0.5 to -3.5 puts the top at -3.0, so the crate should follow it down
    // to -2.5.
    ground.transform().SetPosition({0.0f, -3.5f, 0.0f});
    world.StepSeconds(2.0);
    EXPECT_NEAR(crate.position().y, -2.5f, 0.05f);
}

TEST_F(PolygonCollider2DTest, ScaleOfTheObjectScalesTheOutline) {
    GameObject& ground = Ground();
    // The outline is scaled about the object's origin at y = -0.5: half the height becomes 0.5 * 4
    // = 2, and -0.5 + 2 = 1.5.
    ground.transform().SetLocalScale({1.0f, 4.0f, 1.0f});  // top now at y = 1.5
    Rigidbody2D& crate = Crate(world, {0.0f, 4.0f});
    world.StepSeconds(3.0);
    EXPECT_NEAR(crate.position().y, 2.0f, 0.05f);
}

// The name ends up in the test's name, so it must be unique and hold just letters, digits or
// underscores.
struct HollowCase {
    const char* name;
    Path path;
};

class PolygonCollider2DHollowTest : public PolygonCollider2DTest,
                                    public testing::WithParamInterface<HollowCase> {};

// Outlines without area must not turn into some default shape that stops the crate.
TEST_P(PolygonCollider2DHollowTest, OutlineWithoutAreaStopsNothing) {
    Obstacle(world, GetParam().path);
    Rigidbody2D& crate = Crate(world, {0.0f, 2.0f});
    world.StepSeconds(1.5);
    // Free fall for 1.5 s covers about 11 units, from y = 2 to about -9, so a crate still above -3
    // was held up by something.
    EXPECT_LT(crate.position().y, -3.0f);
}

// The tiny triangle does have an area, 0.0000005, but one small enough to count as none. The
// others have too few points, points on one line, or a single point repeated.
INSTANTIATE_TEST_SUITE_P(Outlines, PolygonCollider2DHollowTest,
                         testing::Values(HollowCase{"empty", {}},
                                         HollowCase{"two", {{-5, 0}, {5, 0}}},
                                         HollowCase{"collinear", {{-5, 0}, {0, 0}, {5, 0}}},
                                         HollowCase{"repeated", {{0, 0}, {0, 0}, {0, 0}, {0, 0}}},
                                         HollowCase{"tiny", {{0, 0}, {0.001f, 0}, {0, 0.001f}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PolygonCollider2DTest, CopiedColliderKeepsItsPaths) {
    auto prefab = engine::CreateTemplate("prefab");
    PolygonCollider2D& original = prefab->AddComponent<PolygonCollider2D>();
    // Path 0 stays empty on purpose: the copy must keep the number and order of the paths, not
    // just those with points.
    original.SetPathCount(2);
    original.SetPath(1, BoxPath(1.0f, 2.0f));
    PolygonCollider2D& copy = engine::Instantiate(original);
    EXPECT_EQ(copy.pathCount(), 2);
    EXPECT_EQ(copy.GetPath(1), BoxPath(1.0f, 2.0f));
}

}  // namespace
