/*
 * Runs particle systems for fixed numbers of frames and checks how many particles live, how they
 * look and move, and whether the system still emits. The fixture pairs a parent system with one on
 * a child object, because Play and Clear reach the child as well unless they are passed false.
 * Expected counts follow from rate, lifetime and frames at 60 frames a second.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Objects.h"
#include "engine/effects/ParticleSystem.h"
#include "support/WorldFixture.h"

using engine::ParticleSystem;

namespace {

class ParticleSystemTest : public testing_support::WorldTest {
protected:
    ParticleSystemTest() {
        engine::GameObject& object = world.CreateObject("steam");
        parent = &object.AddComponentWith<ParticleSystem>([](ParticleSystem& p) {
            p.emissionRate = 60;
            p.startLifetime = 0.5f;
        });
        child = &object.CreateChild("puffs").AddComponentWith<ParticleSystem>(
            [](ParticleSystem& p) { p.emissionRate = 30; });
    }
    ParticleSystem* parent;
    ParticleSystem* child;
};

TEST_F(ParticleSystemTest, EmitsAtItsRateAndParticlesDieOfAge) {
    parent->Play(false);
    world.StepFrames(30);  // 0.5 s at 60 a second, each living 0.5 s
    EXPECT_TRUE(parent->isEmitting());
    // Allows one particle either way for a birth or death that falls on a frame's edge.
    EXPECT_NEAR(parent->particleCount(), 30, 1);
    world.StepFrames(60);
    EXPECT_NEAR(parent->particleCount(), 30, 1);  // steady: as many die as are born
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StopLetsLiveParticlesFadeWhileStopAndClearEmptiesAtOnce) {
    parent->Play();
    world.StepFrames(20);
    parent->Stop();
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_TRUE(parent->isPlaying());
    // A particle lives 0.5 s, or 30 frames, so after 31 even the youngest has died.
    world.StepFrames(31);
    EXPECT_EQ(parent->particleCount(), 0);

    parent->Play();
    world.StepFrames(20);
    // Makes sure the child had particles, or its zero count below would prove nothing.
    ASSERT_GT(child->particleCount(), 0);
    parent->Stop(true, ParticleSystem::StopBehavior::StopEmittingAndClear);
    EXPECT_EQ(parent->particleCount(), 0);
    EXPECT_EQ(child->particleCount(), 0);
    EXPECT_FALSE(child->isPlaying());
}

TEST_F(ParticleSystemTest, StartColourAppliesToNewParticlesOnly) {
    parent->Play(false);
    world.StepFrames(5);
    parent->startColor = engine::Color(1, 0, 0, 1);
    world.StepFrames(5);
    const auto& particles = parent->particles();
    ASSERT_GE(particles.size(), 8u);
    // The front particle is the oldest, born before the change, and the back one is the newest.
    EXPECT_EQ(particles.front().color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(particles.back().color, engine::Color(1, 0, 0, 1));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    parent->gravityModifier = 1;
    // With no speed of their own, particles can move down only through gravity.
    parent->startSpeed = 0;
    parent->Play(false);
    world.StepFrames(10);
    EXPECT_LT(parent->particles().front().position.y, -0.01f);
}

// A burst larger than the cap fills it and no more, however much emission is owed; a rate too
// large to count down one by one must not hang the frame.
TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleCap) {
    // At 1e5 a second, about 1667 particles are owed per frame against a cap of 50. At 1e30,
    // taking 1 from a float leaves it unchanged, and infinity never shrinks at all.
    for (float rate : {1e5f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(rate);
        auto& system =
            world.CreateObject("burst").AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
                p.emissionRate = rate;
                p.maxParticles = 50;
                // Long enough that none dies within three frames, so the count must equal the cap
                // exactly.
                p.startLifetime = 10;
            });
        system.Play();
        world.StepFrames(3);
        EXPECT_EQ(system.particleCount(), 50);
    }
}

// Clear empties the tree but leaves emission on; without children only the system itself.
TEST_F(ParticleSystemTest, ClearEmptiesTheTreeButKeepsEmitting) {
    engine::GameObject& object = world.CreateObject("steam");
    // These locals hide the fixture's members of the same names; the fixture's own pair is never
    // played here.
    auto& parent =
        object.AddComponentWith<ParticleSystem>([](ParticleSystem& p) { p.emissionRate = 60; });
    auto& child = object.CreateChild("puffs").AddComponentWith<ParticleSystem>(
        [](ParticleSystem& p) { p.emissionRate = 60; });
    parent.Play();
    world.StepFrames(10);
    ASSERT_GT(child.particleCount(), 0);

    parent.Clear(false);
    EXPECT_EQ(parent.particleCount(), 0);
    EXPECT_GT(child.particleCount(), 0);

    parent.Clear();
    EXPECT_EQ(child.particleCount(), 0);
    EXPECT_TRUE(parent.isEmitting());
    EXPECT_TRUE(child.isEmitting());
    world.StepFrames(10);
    // Particles appear again without another Play call, so emission really did continue.
    EXPECT_GT(parent.particleCount(), 0);
}

}  // namespace
