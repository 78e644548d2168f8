#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

// Scalar helpers for float game maths. Angles are in degrees.
struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    // The smallest positive float, not the machine epsilon: the tolerance floor of Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static constexpr float Abs(float value) { return value < 0.0f ? -value : value; }
    static constexpr int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    // Written so that NaN clamps to `min`, never escaping into later integer conversions.
    static constexpr float Clamp(float value, float min, float max) {
        if (value > max) {
            return max;
        }
        return value >= min ? value : min;
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float value) { return value >= 0.0f ? 1.0f : -1.0f; }

    // Exact at t = 0 and t = 1, so interpolations land on their end values.
    static constexpr float LerpUnclamped(float a, float b, float t) { return std::lerp(a, b, t); }
    static constexpr float Lerp(float a, float b, float t) {
        return LerpUnclamped(a, b, Clamp01(t));
    }

    // Where `value` lies between a and b, clamped to 0..1; 0 when a equals b.
    static constexpr float InverseLerp(float a, float b, float value) {
        if (a == b) {
            return 0.0f;
        }
        return Clamp01((value - a) / (b - a));
    }

    // Steps towards `target` by at most `maxDelta`, never passing it.
    static constexpr float MoveTowards(float current, float target, float maxDelta) {
        if (Abs(target - current) <= maxDelta) {
            return target;
        }
        return current + Sign(target - current) * maxDelta;
    }

    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }

    // Approximate equality with a tolerance relative to the larger magnitude.
    static constexpr bool Approximately(float a, float b) {
        return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
    }

    // Wraps t into [0, length).
    static float Repeat(float t, float length) {
        const float wrapped = Clamp(t - std::floor(t / length) * length, 0.0f, length);
        // A tiny negative t rounds up to exactly `length`, which belongs to the next lap.
        return wrapped >= length ? 0.0f : wrapped;
    }

    // Goes 0 -> length -> 0 as t grows.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - Abs(t - length);
    }

    // Shortest signed difference from `current` to `target`, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        if (delta > 180.0f) {
            delta -= 360.0f;
        }
        return delta;
    }

    // MoveTowards for angles: turns the short way round and wraps at 360.
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        const float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) {
            return target;
        }
        return MoveTowards(current, current + delta, maxDelta);
    }

    // Nearest integer; halves go to the even neighbour (0.5 -> 0, 1.5 -> 2, 2.5 -> 2).
    static float Round(float value) {
        const float floor = std::floor(value);
        const float fraction = value - floor;
        if (fraction > 0.5f) {
            return floor + 1.0f;
        }
        if (fraction < 0.5f) {
            return floor;
        }
        return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
    }

    // The integer conversions saturate at the int range and give 0 for NaN rather than
    // invoking undefined behaviour.
    static int RoundToInt(float value) { return ToIntSaturated(Round(value)); }
    static int FloorToInt(float value) { return ToIntSaturated(std::floor(value)); }
    static int CeilToInt(float value) { return ToIntSaturated(std::ceil(value)); }

private:
    static int ToIntSaturated(float whole) {
        if (std::isnan(whole)) {
            return 0;
        }
        // 2^31 is exactly representable; anything at or above it does not fit.
        if (whole >= 2147483648.0f) {
            return std::numeric_limits<int>::max();
        }
        if (whole < -2147483648.0f) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(whole);
    }
};

}  // namespace engine
