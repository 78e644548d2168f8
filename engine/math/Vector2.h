/*
 * Defines a 2D float vector passed by value, with its arithmetic and geometric helpers. The short
 * operations are constexpr and work in float, while lengths are summed in double. Helpers build on
 * one another: distances go through Magnitude, and Lerp through LerpUnclamped. Length tests share
 * kEpsilon, below which a vector counts as having no direction.
 */
#pragma once

#include <cmath>
#include <iosfwd>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Below this length a vector has no usable direction.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 one() { return {1.0f, 1.0f}; }
    static constexpr Vector2 up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 right() { return {1.0f, 0.0f}; }

    // Index 0 is x and every other index gives y; there is no range check.
    constexpr float& operator[](int i) { return i == 0 ? x : y; }
    constexpr float operator[](int i) const { return i == 0 ? x : y; }

    // Stays in float, so it becomes infinite once a component passes about 1.8e19; Magnitude does
    // not share that limit.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    // Summed in double so that large components do not overflow to infinity.
    float Magnitude() const {
        return static_cast<float>(
            std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y));
    }
    // The zero vector for vectors too short to have a direction.
    Vector2 Normalized() const {
        const double length = std::sqrt(static_cast<double>(x) * x + static_cast<double>(y) * y);
        // Also keeps the divisions below from dividing by zero.
        if (length <= kEpsilon) {
            return zero();
        }
        return {static_cast<float>(x / length), static_cast<float>(y / length)};
    }

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // The divisor is not tested: with IEEE floats, zero gives infinities or NaN.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    friend constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
    friend constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
    friend constexpr Vector2 operator-(Vector2 v) { return {-v.x, -v.y}; }
    friend constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator*(float s, Vector2 v) { return {v.x * s, v.y * s}; }
    friend constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
    // Exact comparison; use Approximately for results of arithmetic.
    friend constexpr bool operator==(Vector2 a, Vector2 b) = default;

    // Equal up to a distance of about 1e-5.
    static constexpr bool Approximately(Vector2 a, Vector2 b) {
        // Comparing squares avoids a root. The tolerance is absolute: near 1000 neighbouring
        // floats are already about 6e-5 apart, so there it amounts to exact equality.
        return (a - b).SqrMagnitude() < kEpsilon * kEpsilon;
    }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    // Works per component, so the result may equal neither input: (1, 5) and (3, 2) give (1, 2),
    // the lower corner of the box around both.
    static constexpr Vector2 Min(Vector2 a, Vector2 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(Vector2 a, Vector2 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t)};
    }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) {
        // Limiting t is the only difference from LerpUnclamped.
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // Needs a normal of length 1, since nothing here divides by its length. Which way it points
    // does not matter, as it enters twice: (1, -1) on (0, 1) has dot -1 and becomes (1, 1).
    static constexpr Vector2 Reflect(Vector2 direction, Vector2 normal) {
        return direction - 2.0f * Dot(normal, direction) * normal;
    }
    // The part of `vector` along `onNormal`; zero when `onNormal` is (nearly) zero.
    static constexpr Vector2 Project(Vector2 vector, Vector2 onNormal) {
        const float sqrLength = Dot(onNormal, onNormal);
        if (sqrLength < kEpsilon * kEpsilon) {
            return zero();
        }
        // Dividing by the squared length lets onNormal have another length than 1: (3, 4) on (2,
        // 0) gives 6 / 4 = 1.5, hence (3, 0).
        return onNormal * (Dot(vector, onNormal) / sqrLength);
    }

    // Lands exactly on the target once it is within reach; a negative delta moves away from it.
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);
    static Vector2 ClampMagnitude(Vector2 vector, float maxLength);
    // Unsigned angle in degrees, 0..180; 0 when either vector is zero.
    static float Angle(Vector2 from, Vector2 to);
};

std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace engine
