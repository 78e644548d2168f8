#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// A small seedable pseudo-random generator (xoshiro128**). Every draw is built from integer
// and correctly rounded float operations only, so a seed gives the same numbers on every
// platform and compiler. A plain value: copying it forks the sequence.
class RandomGenerator {
public:
    explicit RandomGenerator(int seed);

    // 32 uniformly random bits.
    uint32_t NextUInt();
    // Uniform in [0, 1], both ends included.
    float Value();
    // Uniform in [min, maxExclusive). Returns min when the two are equal; when maxExclusive is
    // below min the range is mirrored to (maxExclusive, min].
    int Range(int min, int maxExclusive);
    // Uniform between min and max, both included, in either order.
    float Range(float min, float max);
    // A point in or on the unit circle, uniform over its area.
    Vector2 InsideUnitCircle();
    // A point in or on the unit sphere, uniform over its volume.
    Vector3 InsideUnitSphere();
    // A direction of length 1, uniform over the sphere's surface.
    Vector3 OnUnitSphere();

    friend bool operator==(const RandomGenerator&, const RandomGenerator&) = default;

private:
    // Uniform in [0, bound), bound > 0, without modulo bias.
    uint32_t Below(uint32_t bound);
    // Uniform in [-1, 1].
    float Signed();

    uint32_t state_[4];
};

}  // namespace engine
