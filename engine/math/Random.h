#pragma once

#include "engine/math/RandomGenerator.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

// The engine's global random generator, for gameplay randomness on the main thread. It starts
// from an unpredictable seed; InitState makes what follows repeatable.
class Random {
public:
    static void InitState(int seed);
    // The generator itself, to save and later restore a point in the sequence.
    static RandomGenerator state();
    static void SetState(const RandomGenerator& generator);

    // Uniform in [min, maxExclusive); min when the two are equal.
    static int Range(int min, int maxExclusive) { return Generator().Range(min, maxExclusive); }
    // Uniform between min and maxInclusive, both included.
    static float Range(float min, float maxInclusive) {
        return Generator().Range(min, maxInclusive);
    }
    // Uniform in [0, 1], both ends included.
    static float value() { return Generator().Value(); }
    static Vector2 insideUnitCircle() { return Generator().InsideUnitCircle(); }
    static Vector3 insideUnitSphere() { return Generator().InsideUnitSphere(); }
    static Vector3 onUnitSphere() { return Generator().OnUnitSphere(); }

private:
    static RandomGenerator& Generator();
};

}  // namespace engine
