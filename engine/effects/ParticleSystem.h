#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector3.h"

namespace engine {

// A CPU particle emitter. Particles leave the object's position along its up axis within a cone
// and live in world space. Play, Stop and Clear act on the child systems too unless told not to.
class ParticleSystem : public Behaviour {
public:
    enum class StopBehavior { StopEmitting, StopEmittingAndClear };

    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float age;
        float lifetime;
        float size;         // world units across, now
        float opacity = 1;  // times the colour's alpha, now
    };

    // Editor-set.
    Color startColor = Color(1, 1, 1, 1);
    float emissionRate = 10;  // particles a second
    float startLifetime = 1;
    float startSpeed = 1;
    float startSize = 0.1f;     // world units across, as a backend draws them
    float gravityModifier = 0;  // times the world's gravity of 9.81 downwards
    float coneAngle = 15;       // degrees either side of the up axis
    // Over a particle's life its size goes linearly from startSize to startSize times this.
    float endSizeScale = 1;
    // The parts of a life over which a particle fades in from nothing and out to nothing.
    float fadeIn = 0;
    float fadeOut = 0;
    // Particles start anywhere on a disc of this radius square to the up axis.
    float startRadius = 0;
    int maxParticles = 1000;
    bool playOnAwake = false;
    int seed = 1;

    void Play(bool withChildren = true);
    void Stop(bool withChildren = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    // Emitting, or particles still alive after a stop.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

protected:
    void Awake() override;
    void Update() override;

private:
    template <class Act>
    void ForTree(bool withChildren, Act act);
    void Emit();
    // The opacity at a part of a life, 0 at birth and 1 at death.
    float Opacity(float life) const;

    bool emitting_ = false;
    float owed_ = 0;  // fractional particles carried to the next frame
    std::vector<Particle> particles_;
    RandomGenerator random_{1};
};

}  // namespace engine
