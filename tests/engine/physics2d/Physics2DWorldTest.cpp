/*
 * Checks how long the physics of a world lives and when it steps. Find only looks it up, while Of
 * makes it on first use, as adding a body does. The tests follow that one instance through a scene
 * load, beside the physics of other worlds, and over frames shorter than a physics step.
 */
#include "engine/physics2d/Physics2DWorld.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Objects.h"
#include "support/WorldFixture.h"
#include "tests/engine/physics2d/Physics2DTestScene.h"

using engine::Physics2DWorld;
using engine::Rigidbody2D;
using engine::Vector2;

namespace {

class Physics2DWorldTest : public testing_support::WorldTest {};

TEST_F(Physics2DWorldTest, IsMadeOnceOnFirstUseOutsideTheScene) {
    EXPECT_EQ(Physics2DWorld::Find(world), nullptr);
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    EXPECT_EQ(&Physics2DWorld::Of(world), &physics);
    EXPECT_EQ(Physics2DWorld::Find(world), &physics);
    // The physics must not appear as a root object of the scene.
    EXPECT_EQ(world.rootCount(), 0u);
    EXPECT_EQ(physics.gravity(), Vector2(0.0f, -9.81f));
}

TEST_F(Physics2DWorldTest, FirstBodyBringsThePhysicsAlong) {
    world.CreateObject("body").AddComponent<Rigidbody2D>();
    ASSERT_NE(Physics2DWorld::Find(world), nullptr);
    EXPECT_EQ(Physics2DWorld::Find(world)->bodyCount(), 1u);
}

TEST_F(Physics2DWorldTest, SurvivesSceneLoadsWhileTheOldSceneLeavesIt) {
    Physics2DWorld& physics = Physics2DWorld::Of(world);
    physics.SetGravity({0.0f, -1.0f});
    physics2d_test::Crate(world, {0.0f, 0.0f});
    EXPECT_EQ(physics.bodyCount(), 1u);

    // The empty loader brings in nothing, so the crate leaves with the old scene while the physics
    // keeps its address and its changed gravity.
    world.LoadScene([](engine::World&) {});
    ASSERT_EQ(Physics2DWorld::Find(world), &physics);
    EXPECT_EQ(physics.gravity(), Vector2(0.0f, -1.0f));
    EXPECT_EQ(physics.bodyCount(), 0u);
}

TEST_F(Physics2DWorldTest, EachWorldHasItsOwnAndAnEndedWorldLeavesNothingBehind) {
    Physics2DWorld& outer = Physics2DWorld::Of(world);
    // The second round would find the first world's physics, or its gravity of 5, if anything were
    // still filed under a reused address.
    for (int round = 0; round < 2; ++round) {
        // Worlds made one after another tend to reuse the same address.
        auto inner = std::make_unique<engine::World>();
        EXPECT_EQ(Physics2DWorld::Find(*inner), nullptr);
        Physics2DWorld& physics = Physics2DWorld::Of(*inner);
        EXPECT_NE(&physics, &outer);
        EXPECT_EQ(physics.gravity(), Vector2(0.0f, -9.81f));
        physics.SetGravity({0.0f, 5.0f});
        physics2d_test::Crate(*inner, {0.0f, 0.0f});
        inner->Step();
    }
    EXPECT_EQ(Physics2DWorld::Find(world), &outer);
}

TEST_F(Physics2DWorldTest, StepsOnTheFixedStepNotTheFrame) {
    Physics2DWorld::Of(world).SetGravity({0.0f, 0.0f});
    Rigidbody2D& body = world.CreateObject("body").AddComponent<Rigidbody2D>();
    body.SetVelocity({1.0f, 0.0f});
    world.SetFixedStep(0.02);
    world.SetFrameStep(0.01);
    world.Step();  // no physics step is due yet
    EXPECT_FLOAT_EQ(body.position().x, 0.0f);
    // Two frames of 0.01 s make one fixed step of 0.02 s, so at 1 unit per second the body moves
    // 0.02.
    world.Step();
    EXPECT_NEAR(body.position().x, 0.02f, 1e-5f);
}

}  // namespace
