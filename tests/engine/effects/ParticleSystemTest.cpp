/*
 * Exercises emission, ageing, stopping and clearing of particles, and their look over their lives.
 * The fixture builds a parent system and a child system on an object below it, because Play and
 * Clear reach the child too unless passed false. The tests set fields, call Play, step the world
 * and then read the live particles. At the world's step of 1/60 s a rate of 60 means one particle
 * a frame, which the expected counts rest on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
    // The tolerance of one allows for whether the oldest particle, just reaching 0.5 s, has been
    // dropped yet.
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
    // 31 frames are about 0.517 s, just past the 0.5 s lifetime, so even the particle born last
    // has died.
    world.StepFrames(31);
    EXPECT_EQ(parent->particleCount(), 0);

    parent->Play();
    world.StepFrames(20);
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
    // Ten frames give about ten particles. The front one is the oldest, born white before the
    // change; the back one is the newest.
    ASSERT_GE(particles.size(), 8u);
    EXPECT_EQ(particles.front().color, engine::Color(1, 1, 1, 1));
    EXPECT_EQ(particles.back().color, engine::Color(1, 0, 0, 1));
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    parent->gravityModifier = 1;
    parent->startSpeed = 0;
    parent->Play(false);
    world.StepFrames(10);
    EXPECT_LT(parent->particles().front().position.y, -0.01f);
}

// A burst larger than the cap fills it and no more, however much emission is owed; a rate too
// large to count down one by one must not hang the frame.
TEST_F(ParticleSystemTest, EmissionStopsAtTheParticleCap) {
    // The lowest rate already owes about 5000 particles in three frames against a cap of 50. At
    // 1e30, taking one from a float leaves it unchanged, so a loop counting the debt down would
    // never end.
    for (float rate : {1e5f, 1e30f, std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(rate);
        auto& system =
            world.CreateObject("burst").AddComponentWith<ParticleSystem>([&](ParticleSystem& p) {
                p.emissionRate = rate;
                p.maxParticles = 50;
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
    EXPECT_GT(parent.particleCount(), 0);
}

// Puffs swell linearly over their lives, fade in and out at its two ends and start all over
// their disc; a system left at its defaults keeps its size and its colour's alpha throughout.
TEST_F(ParticleSystemTest, PuffsSwellFadeAtBothEndsAndStartAllOverTheirDisc) {
    parent->startSize = 0.2f;
    parent->endSizeScale = 3;
    parent->fadeIn = 0.2f;
    parent->fadeOut = 0.4f;
    parent->startRadius = 0.5f;
    parent->startSpeed = 0;
    child->startSize = 0.2f;
    child->startSpeed = 0;
    parent->Play();
    // One frame short of the 0.5 s lifetime, so the ages cover nearly a whole life and every
    // branch of the opacity curve is met.
    world.StepFrames(29);
    ASSERT_GT(parent->particleCount(), 20);
    float farthest = 0;
    for (const ParticleSystem::Particle& p : parent->particles()) {
        const float life = p.age / p.lifetime;
        SCOPED_TRACE(life);
        // Size grows from 0.2 to 0.2 * 3 = 0.6, hence the 0.4; halfway through its life a particle
        // measures 0.4.
        EXPECT_NEAR(p.size, 0.2f + 0.4f * life, 1e-4f);
        // Both fades are shares of the lifetime, so the last 0.4 begins at 0.6: a life of 0.1
        // gives opacity 0.5, 0.4 gives 1 and 0.8 gives 0.5.
        const float opacity = life < 0.2f ? life / 0.2f : life > 0.6f ? (1 - life) / 0.4f : 1;
        EXPECT_NEAR(p.opacity, opacity, 1e-4f);
        const float out = std::hypot(p.position.x, p.position.z);
        EXPECT_LE(out, 0.5f + 1e-4f);
        EXPECT_EQ(p.position.y, 0);
        farthest = std::max(farthest, out);
    }
    // Particles that all started at the centre would pass the upper bound above; this shows that
    // they spread out.
    EXPECT_GT(farthest, 0.3f);
    for (const ParticleSystem::Particle& p : child->particles()) {
        EXPECT_EQ(p.size, 0.2f);
        EXPECT_EQ(p.opacity, 1);
        EXPECT_EQ(p.position, engine::Vector3::zero());
    }
}

}  // namespace
