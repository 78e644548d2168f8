#include "engine/math/RandomGenerator.h"

#include <cmath>

namespace engine {

namespace {

constexpr uint32_t RotateLeft(uint32_t value, int bits) {
    return (value << bits) | (value >> (32 - bits));
}

// Spreads a seed over the whole state, so nearby seeds give unrelated sequences.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

RandomGenerator::RandomGenerator(int seed) {
    uint64_t x = static_cast<uint32_t>(seed);
    const uint64_t a = SplitMix64(x);
    const uint64_t b = SplitMix64(x);
    state_[0] = static_cast<uint32_t>(a);
    state_[1] = static_cast<uint32_t>(a >> 32);
    state_[2] = static_cast<uint32_t>(b);
    state_[3] = static_cast<uint32_t>(b >> 32);
    // An all-zero state would only ever give zeros.
    if ((state_[0] | state_[1] | state_[2] | state_[3]) == 0) {
        state_[0] = 1;
    }
}

uint32_t RandomGenerator::NextUInt() {
    const uint32_t result = RotateLeft(state_[1] * 5u, 7) * 9u;
    const uint32_t t = state_[1] << 9;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 11);
    return result;
}

float RandomGenerator::Value() {
    // 24 bits fill a float's mantissa exactly; dividing by the largest of them reaches 1.
    constexpr float kMax = 16777215.0f;
    return static_cast<float>(NextUInt() >> 8) / kMax;
}

uint32_t RandomGenerator::Below(uint32_t bound) {
    // Multiply-and-shift, rejecting the few low products that would favour some results.
    uint64_t product = static_cast<uint64_t>(NextUInt()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(NextUInt()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

int RandomGenerator::Range(int min, int maxExclusive) {
    // The span of two ints can exceed int; it always fits in uint32_t.
    const int64_t span = static_cast<int64_t>(maxExclusive) - min;
    if (span > 0) {
        return static_cast<int>(min + static_cast<int64_t>(Below(static_cast<uint32_t>(span))));
    }
    if (span < 0) {
        return static_cast<int>(min - static_cast<int64_t>(Below(static_cast<uint32_t>(-span))));
    }
    return min;
}

float RandomGenerator::Range(float min, float max) {
    // Exact at both ends and never outside them, also for ranges wider than FLT_MAX.
    return Mathf::LerpUnclamped(min, max, Value());
}

float RandomGenerator::Signed() {
    return 2.0f * Value() - 1.0f;
}

Vector2 RandomGenerator::InsideUnitCircle() {
    // Rejection from the square: plain arithmetic, hence the same on every platform (sin and
    // cos are not guaranteed to round alike).
    for (;;) {
        const Vector2 p{Signed(), Signed()};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 RandomGenerator::InsideUnitSphere() {
    for (;;) {
        const Vector3 p{Signed(), Signed(), Signed()};
        if (p.SqrMagnitude() <= 1.0f) {
            return p;
        }
    }
}

Vector3 RandomGenerator::OnUnitSphere() {
    for (;;) {
        // Points very near the centre are skipped: their direction would be mostly rounding.
        const Vector3 p = InsideUnitSphere();
        if (p.SqrMagnitude() >= 1e-4f) {
            return p.Normalized();
        }
    }
}

}  // namespace engine
