/*
 * Moves, ages and spawns particles on the CPU. Each Update first steps the living particles and
 * removes the expired ones, then turns emissionRate into a whole number of Emit calls, with the
 * remaining fraction kept in owed_ for later frames. Play, Stop and Clear only change emitting_,
 * owed_ and the particle list, so after a plain Stop the living particles go on moving and fading
 * until their age runs out.
 */
#include "engine/effects/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
}

template <class Act>
void ParticleSystem::ForTree(bool withChildren, Act act) {
    if (!withChildren) {
        act(*this);
        return;
    }
    for (ParticleSystem* system : gameObject().GetComponentsInChildren<ParticleSystem>(true))
        act(*system);
}

void ParticleSystem::Awake() {
    random_ = RandomGenerator(seed);
    if (playOnAwake)
        emitting_ = true;
}

void ParticleSystem::Play(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.emitting_ = true; });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForTree(withChildren, [behavior](ParticleSystem& s) {
        s.emitting_ = false;
        // Without this, a later Play would start with the fraction left over from before the stop.
        s.owed_ = 0;
        if (behavior == StopBehavior::StopEmittingAndClear)
            s.particles_.clear();
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForTree(withChildren, [](ParticleSystem& s) { s.particles_.clear(); });
}

void ParticleSystem::Emit() {
    if (static_cast<int>(particles_.size()) >= maxParticles)
        return;
    // A direction inside the cone around the local up axis.
    float spread = coneAngle * Mathf::Deg2Rad;
    // Choosing the cosine evenly between cos(spread) and 1 covers the cone's solid angle evenly;
    // an evenly chosen angle would crowd the axis. With coneAngle 90 and a random value of 0.5 the
    // tilt is 60 degrees.
    float tilt = std::acos(1.0f - random_.Value() * (1.0f - std::cos(spread)));
    float turn = random_.Value() * 2.0f * Mathf::PI;
    Vector3 local{std::sin(tilt) * std::cos(turn), std::cos(tilt), std::sin(tilt) * std::sin(turn)};
    Vector3 direction = transform().rotation() * local;
    Vector3 at = transform().position();
    if (startRadius > 0) {
        // Even over the disc's area.
        const float r = startRadius * std::sqrt(random_.Value());
        const float around = random_.Value() * 2.0f * Mathf::PI;
        at += transform().rotation() * Vector3{r * std::cos(around), 0, r * std::sin(around)};
    }
    particles_.push_back(
        {at, direction * startSpeed, startColor, 0.0f, startLifetime, startSize, Opacity(0)});
}

float ParticleSystem::Opacity(float life) const {
    float opacity = 1;
    if (fadeIn > 0 && life < fadeIn)
        opacity = life / fadeIn;
    if (fadeOut > 0 && life > 1 - fadeOut)
        opacity = std::min(opacity, (1 - life) / fadeOut);
    // Where the two fades overlap, the lower one wins: fadeIn 0.8 and fadeOut 0.5 at life 0.6 give
    // 0.75 and 0.8, so 0.75. A life past 1 makes the fade-out negative, hence the clamp.
    return std::clamp(opacity, 0.0f, 1.0f);
}

void ParticleSystem::Update() {
    float dt = Time::deltaTime();
    Vector3 fall = Vector3::down() * (kGravity * gravityModifier * dt);
    for (Particle& p : particles_) {
        p.age += dt;
        // Velocity changes before position, so this frame's fall already counts in this frame's
        // move.
        p.velocity += fall;
        p.position += p.velocity * dt;
        const float life = p.lifetime > 0 ? p.age / p.lifetime : 1;
        p.size = startSize * (1 + (endSizeScale - 1) * std::min(life, 1.0f));
        p.opacity = Opacity(life);
    }
    particles_.erase(std::remove_if(particles_.begin(), particles_.end(),
                                    [](const Particle& p) { return p.age >= p.lifetime; }),
                     particles_.end());
    if (!emitting_)
        return;
    owed_ += emissionRate * dt;
    // Written as a negation so that NaN enters the branch too; left alone it would stay NaN in
    // every later sum.
    if (!(owed_ >= 1.0f)) {
        if (std::isnan(owed_))
            owed_ = 0;
        return;
    }
    // Whole particles are taken out at once: subtracting one at a time stops changing a large
    // float and would never end. Particles due while the system is full are dropped.
    const float due = std::floor(owed_);
    // With 2.75 owed, 2 are due and 0.75 stays. Infinity minus itself would be NaN, so that case
    // restarts from 0.
    owed_ = std::isfinite(owed_) ? owed_ - due : 0.0f;
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    // Compared as floats first, because converting a float beyond int's range is undefined.
    const int count = due < static_cast<float>(room) ? static_cast<int>(due) : room;
    for (int i = 0; i < count; ++i)
        Emit();
}

}  // namespace engine
