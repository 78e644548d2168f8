/*
 * Keeps one shared generator, randomly seeded on first use, which InitState and SetState overwrite
 * in place and state() returns by value.
 */
#include "engine/math/Random.h"

#include <random>

namespace engine {

RandomGenerator& Random::Generator() {
    static RandomGenerator generator(static_cast<int>(std::random_device{}()));
    return generator;
}

void Random::InitState(int seed) {
    Generator() = RandomGenerator(seed);
}

RandomGenerator Random::state() {
    return Generator();
}

void Random::SetState(const RandomGenerator& generator) {
    Generator() = generator;
}

}  // namespace engine
