/*
 * Tests how rigid bodies move and how they stay tied to their objects. Each test makes a body,
 * sets it up, steps the world and compares the result with simple mechanics, mostly with gravity
 * off so that one effect can be seen alone. The later tests follow a body when its object is
 * moved, deactivated, destroyed or copied, where the number of bodies in the physics shows whether
 * it joined or left. Bodies from the fixture have no collider, so tests that need a shape use a
 * crate.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/Objects.h"
#include "engine/physics2d/Physics2DWorld.h"
#include "support/WorldFixture.h"
#include "tests/engine/physics2d/Physics2DTestScene.h"

using engine::ForceMode2D;
using engine::GameObject;
using engine::Physics2DWorld;
using engine::Rigidbody2D;
using engine::RigidbodyType2D;
using engine::Vector2;

namespace {

// The tests with forces expect one world.Step() to run exactly one physics step of this length.
constexpr float kStep = 1.0f / 60.0f;

class Rigidbody2DTest : public testing_support::WorldTest {
protected:
    Rigidbody2D& Body(const char* name = "body") {
        return world.CreateObject(name).AddComponent<Rigidbody2D>();
    }
    // Gravity belongs to the world's physics, so this acts on all bodies in it, including those
    // made later.
    void NoGravity() { Physics2DWorld::Of(world).SetGravity({0.0f, 0.0f}); }
};

TEST_F(Rigidbody2DTest, DynamicBodyFallsAndWritesItsPoseBack) {
    Rigidbody2D& body = Body();
    body.transform().SetPosition({1.0f, 2.0f, 3.0f});
    world.StepSeconds(1.0);
    EXPECT_NEAR(body.velocity().y, -9.81f, 1e-3f);
    // The tolerance is wide because motion is computed in steps: updating the velocity before the
    // position, 60 steps overshoot the exact 4.905 by about 9.81 / 120 = 0.08.
    EXPECT_NEAR(body.position().y, 2.0f - 0.5f * 9.81f, 0.1f);
    EXPECT_FLOAT_EQ(body.position().x, 1.0f);
    // The simulation knows just x and y, so writing the pose back must leave the depth of the
    // transform alone.
    EXPECT_FLOAT_EQ(body.transform().position().z, 3.0f);
}

struct GravityCase {
    RigidbodyType2D type;
    float gravityScale;
    bool falls;
};

const char* TypeName(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Dynamic:
            return "Dynamic";
        case RigidbodyType2D::Kinematic:
            return "Kinematic";
        case RigidbodyType2D::Static:
            return "Static";
    }
    return "Unknown";
}

// Gives names such as Dynamic_Scale1. The cast drops fractions, so scales of 0 and 0.5 for one
// type would both end in Scale0, and GoogleTest does not accept duplicate names.
std::string GravityCaseName(const testing::TestParamInfo<GravityCase>& info) {
    return std::string(TypeName(info.param.type)) + "_Scale" +
           std::to_string(static_cast<int>(info.param.gravityScale));
}

class Rigidbody2DGravityTest : public Rigidbody2DTest,
                               public testing::WithParamInterface<GravityCase> {};

TEST_P(Rigidbody2DGravityTest, OnlyDynamicBodiesWithGravityScaleFall) {
    Rigidbody2D& body = Body();
    body.SetBodyType(GetParam().type);
    body.SetGravityScale(GetParam().gravityScale);
    world.StepFrames(30);
    // 30 frames are half a second, in which a falling body drops about 1.2 units, well past the
    // threshold of 0.1.
    EXPECT_EQ(body.position().y < -0.1f, GetParam().falls);
    EXPECT_GE(body.position().y, -10.0f);
}

INSTANTIATE_TEST_SUITE_P(Types, Rigidbody2DGravityTest,
                         testing::Values(GravityCase{RigidbodyType2D::Dynamic, 1.0f, true},
                                         GravityCase{RigidbodyType2D::Dynamic, 0.0f, false},
                                         GravityCase{RigidbodyType2D::Kinematic, 1.0f, false},
                                         GravityCase{RigidbodyType2D::Static, 1.0f, false}),
                         GravityCaseName);

TEST_F(Rigidbody2DTest, ForcesGatherUntilTheStepWhichAppliesAndClearsThem) {
    NoGravity();
    Rigidbody2D& body = Body();
    body.SetMass(2.0f);
    body.AddForce({3.0f, 0.0f});
    // The first call leaves the mode out and this one names it; both land in the same sum, so
    // Force is the default.
    body.AddForce({3.0f, 1.0f}, ForceMode2D::Force);
    EXPECT_EQ(body.totalForce(), Vector2(6.0f, 1.0f));
    EXPECT_EQ(body.velocity(), Vector2::zero());

    world.Step();
    EXPECT_EQ(body.totalForce(), Vector2::zero());
    // Velocity gained is force / mass * time: 6 / 2 / 60 = 0.05.
    EXPECT_NEAR(body.velocity().x, 6.0f / 2.0f * kStep, 1e-5f);
    EXPECT_NEAR(body.velocity().y, 1.0f / 2.0f * kStep, 1e-5f);

    const Vector2 after = body.velocity();
    // No force was added since, so the velocity must hold. A sum that was not cleared would add
    // another 0.05.
    world.Step();
    EXPECT_NEAR(body.velocity().x, after.x, 1e-6f);
}

TEST_F(Rigidbody2DTest, ImpulseChangesVelocityAtOnce) {
    NoGravity();
    Rigidbody2D& body = Body();
    body.SetMass(2.0f);
    body.AddForce({4.0f, -2.0f}, ForceMode2D::Impulse);
    // An impulse is divided by the mass alone, 4 / 2 = 2, with no step needed and nothing left in
    // the force sum.
    EXPECT_EQ(body.velocity(), Vector2(2.0f, -1.0f));
    EXPECT_EQ(body.totalForce(), Vector2::zero());
    world.StepSeconds(1.0);
    EXPECT_NEAR(body.position().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.position().y, -1.0f, 1e-3f);
}

struct PushCase {
    RigidbodyType2D type;
    ForceMode2D mode;
};

std::string PushCaseName(const testing::TestParamInfo<PushCase>& info) {
    return std::string(TypeName(info.param.type)) +
           (info.param.mode == ForceMode2D::Impulse ? "_Impulse" : "_Force");
}

class Rigidbody2DPushTest : public Rigidbody2DTest, public testing::WithParamInterface<PushCase> {};

// Velocity is checked besides position because a kinematic body moves by its velocity: a push that
// got stored there would carry it off.
TEST_P(Rigidbody2DPushTest, BodiesThatAreNotDynamicIgnorePushes) {
    NoGravity();
    Rigidbody2D& body = Body();
    body.SetBodyType(GetParam().type);
    body.AddForce({100.0f, 0.0f}, GetParam().mode);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(body.position().x, 0.0f);
    EXPECT_EQ(body.velocity(), Vector2::zero());
}

INSTANTIATE_TEST_SUITE_P(Modes, Rigidbody2DPushTest,
                         testing::Values(PushCase{RigidbodyType2D::Kinematic, ForceMode2D::Force},
                                         PushCase{RigidbodyType2D::Kinematic, ForceMode2D::Impulse},
                                         PushCase{RigidbodyType2D::Static, ForceMode2D::Force},
                                         PushCase{RigidbodyType2D::Static, ForceMode2D::Impulse}),
                         PushCaseName);

TEST_F(Rigidbody2DTest, ForcesThatAreNotFiniteAreIgnored) {
    NoGravity();
    Rigidbody2D& body = Body();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    body.AddForce({nan, 0.0f});
    body.AddForce({0.0f, inf}, ForceMode2D::Impulse);
    // A good force after the bad ones must still count. Had the NaN entered the sum, whatever was
    // added later would be NaN too.
    body.AddForce({1.0f, 0.0f});
    world.Step();
    EXPECT_TRUE(std::isfinite(body.position().x) && std::isfinite(body.position().y));
    EXPECT_GT(body.velocity().x, 0.0f);
    EXPECT_FLOAT_EQ(body.velocity().y, 0.0f);
}

TEST_F(Rigidbody2DTest, KinematicBodyMovesByItsVelocity) {
    Rigidbody2D& body = Body();
    // Gravity is left on here, so y staying at 0 also shows that it does not act on a kinematic
    // body.
    body.SetBodyType(RigidbodyType2D::Kinematic);
    body.SetVelocity({2.0f, 0.0f});
    world.StepSeconds(1.0);
    EXPECT_NEAR(body.position().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(body.position().y, 0.0f);
}

TEST_F(Rigidbody2DTest, AngularVelocityTurnsTheTransformCounterClockwise) {
    NoGravity();
    Rigidbody2D& body = Body();
    // Drag would slow the turn, and the body would fall short of 90 degrees after one second.
    body.SetAngularDrag(0.0f);
    body.SetAngularVelocity(90.0f);
    world.StepSeconds(1.0);
    EXPECT_NEAR(body.rotation(), 90.0f, 0.1f);
    // A quarter turn counter-clockwise takes the right axis from (1, 0) to (0, 1); the opposite
    // direction would give y = -1.
    const engine::Vector3 right = body.transform().right();
    EXPECT_NEAR(right.x, 0.0f, 1e-3f);
    EXPECT_NEAR(right.y, 1.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, FrozenRotationKeepsTheAngle) {
    NoGravity();
    Rigidbody2D& body = physics2d_test::Crate(world, {0.0f, 0.0f});
    body.SetFreezeRotation(true);
    body.SetAngularVelocity(90.0f);
    // Half a second at 90 degrees per second would turn a free body by up to 45 degrees.
    world.StepFrames(30);
    EXPECT_NEAR(body.rotation(), 0.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, TransformMovedByCodeCarriesTheBody) {
    NoGravity();
    Rigidbody2D& body = Body();
    body.SetVelocity({1.0f, 0.0f});
    world.StepFrames(6);
    body.transform().SetPosition({10.0f, 5.0f, 0.0f});
    body.transform().SetEulerAngles({0.0f, 0.0f, 45.0f});
    world.StepFrames(6);
    // The velocity outlives the move: six steps at 1 unit per second add 0.1 to the new x of 10.
    EXPECT_NEAR(body.position().x, 10.1f, 1e-3f);
    EXPECT_NEAR(body.position().y, 5.0f, 1e-4f);
    EXPECT_NEAR(body.rotation(), 45.0f, 1e-3f);
}

TEST_F(Rigidbody2DTest, MassIsTheBodysWhateverTheColliderSize) {
    NoGravity();
    Rigidbody2D& small = physics2d_test::Crate(world, {0.0f, 0.0f}, 0.25f);
    Rigidbody2D& large = physics2d_test::Crate(world, {10.0f, 0.0f}, 2.0f);
    for (Rigidbody2D* body : {&small, &large}) {
        // The boxes differ 64 times in area, 0.25 against 16. A mass derived from the shape would
        // give them different speeds; with the mass set to 4, both accelerate at 8 / 4 = 2.
        body->SetMass(4.0f);
        body->AddForce({8.0f, 0.0f});
    }
    world.Step();
    EXPECT_NEAR(small.velocity().x, 2.0f * kStep, 1e-5f);
    EXPECT_NEAR(large.velocity().x, 2.0f * kStep, 1e-5f);
}

TEST_F(Rigidbody2DTest, MassStaysPositive) {
    Rigidbody2D& body = Body();
    body.SetMass(0.0f);
    // Zero and negative masses are raised to the minimum, which keeps the division of force by
    // mass finite.
    EXPECT_FLOAT_EQ(body.mass(), Rigidbody2D::kMinMass);
    body.SetMass(-3.0f);
    EXPECT_FLOAT_EQ(body.mass(), Rigidbody2D::kMinMass);
}

TEST_F(Rigidbody2DTest, DeactivatedBodyLeavesAndComesBackWithItsVelocity) {
    NoGravity();
    Rigidbody2D& body = Body();
    body.SetVelocity({1.0f, 0.0f});
    world.StepFrames(6);
    Physics2DWorld& physics = *Physics2DWorld::Find(world);
    body.gameObject().SetActive(false);
    // The body leaves at once, without waiting for a step, and comes back just as promptly below.
    EXPECT_EQ(physics.bodyCount(), 0u);
    EXPECT_FALSE(body.isSimulated());
    world.StepFrames(6);
    body.gameObject().SetActive(true);
    EXPECT_EQ(physics.bodyCount(), 1u);
    world.StepFrames(6);
    // Six frames before and six after the pause make 12 / 60 = 0.2; the six frames while inactive
    // must add nothing.
    EXPECT_NEAR(body.position().x, 0.2f, 1e-3f);
}

TEST_F(Rigidbody2DTest, DestroyedBodyLeavesTheSimulation) {
    Rigidbody2D& body = Body();
    world.Step();
    engine::Destroy(body.gameObject());
    world.Step();
    EXPECT_EQ(Physics2DWorld::Find(world)->bodyCount(), 0u);
    // One more step runs the simulation after the body has gone, where a leftover reference to it
    // would be used.
    world.Step();
}

TEST_F(Rigidbody2DTest, RemovingOnlyTheComponentLeavesTheObjectWhereItIs) {
    Rigidbody2D& body = Body();
    world.StepFrames(10);
    GameObject& object = body.gameObject();
    // The body has fallen for ten frames by now, so this is not simply the starting height.
    const float y = object.transform().position().y;
    engine::DestroyImmediate(body);
    world.StepFrames(10);
    EXPECT_FLOAT_EQ(object.transform().position().y, y);
}

TEST_F(Rigidbody2DTest, CopiesGetBodiesOfTheirOwnWithTheSettingsAndStartAtRest) {
    auto prefab = engine::CreateTemplate("prefab");
    Rigidbody2D& original = prefab->AddComponent<Rigidbody2D>();
    original.SetGravityScale(0.0f);
    original.SetMass(3.0f);
    original.SetVelocity({5.0f, 0.0f});

    Rigidbody2D& a = engine::Instantiate(original);
    Rigidbody2D& b = engine::Instantiate(original);
    // The template itself is not simulated, so the count of 2 below stands for the two copies.
    EXPECT_FALSE(original.isSimulated());
    EXPECT_EQ(Physics2DWorld::Find(world)->bodyCount(), 2u);
    EXPECT_FLOAT_EQ(a.mass(), 3.0f);
    EXPECT_FLOAT_EQ(a.gravityScale(), 0.0f);
    EXPECT_EQ(a.velocity(), Vector2::zero());

    // The impulse gives a speed of 3 / 3 = 1. The copy b must stay put, which it would not if both
    // shared one body.
    a.AddForce({3.0f, 0.0f}, ForceMode2D::Impulse);
    world.StepSeconds(1.0);
    EXPECT_NEAR(a.position().x, 1.0f, 1e-3f);
    EXPECT_FLOAT_EQ(b.position().x, 0.0f);

    // A copy of a moving live body starts at rest too, where the original is.
    Rigidbody2D& c = engine::Instantiate(a);
    EXPECT_EQ(c.velocity(), Vector2::zero());
    EXPECT_NEAR(c.position().x, a.position().x, 1e-6f);
}

}  // namespace
