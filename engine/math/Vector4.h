/*
 * Defines a four-float vector whose arithmetic, dot product and length treat w like the other
 * components. It converts implicitly from and to Vector3, so w can be added or lost without a
 * cast. Lengths are summed in double by a private helper, while SqrMagnitude stays in float.
 */
#pragma once

#include <cmath>
#include <iosfwd>

#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {

// Homogeneous coordinates and other four-float values (matrix columns, clip-space points).
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    // The length up to which Normalized gives zero.
    static constexpr float kEpsilon = 1e-5f;

    constexpr Vector4() = default;
    constexpr Vector4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    // Takes w explicitly, for instance 1 for a point that a translation should move.
    constexpr Vector4(Vector3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // A 3D vector becomes a direction (w = 0); the conversion back drops w.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    // There is no division by w: (2, 4, 6, 2) becomes (2, 4, 6), not (1, 2, 3). Divide first where
    // a projected point is meant.
    constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Indices 0 to 2 are x, y and z; every other index gives w, without a range check.
    constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }
    constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : (i == 2 ? z : w)); }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return static_cast<float>(std::sqrt(SqrMagnitudeDouble())); }
    Vector4 Normalized() const {
        // The length includes w: (3, 0, 0, 4) has length 5 and becomes (0.6, 0, 0, 0.8).
        const double length = std::sqrt(SqrMagnitudeDouble());
        if (length <= kEpsilon) {
            return zero();
        }
        return {static_cast<float>(x / length), static_cast<float>(y / length),
                static_cast<float>(z / length), static_cast<float>(w / length)};
    }

    friend constexpr Vector4 operator+(Vector4 a, Vector4 b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
    }
    friend constexpr Vector4 operator-(Vector4 a, Vector4 b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
    }
    friend constexpr Vector4 operator-(Vector4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
    friend constexpr Vector4 operator*(Vector4 v, float s) {
        return {v.x * s, v.y * s, v.z * s, v.w * s};
    }
    friend constexpr Vector4 operator*(float s, Vector4 v) { return v * s; }
    friend constexpr Vector4 operator/(Vector4 v, float s) {
        return {v.x / s, v.y / s, v.z / s, v.w / s};
    }
    // Exact, with no tolerance, so results of arithmetic may differ by rounding.
    friend constexpr bool operator==(Vector4 a, Vector4 b) = default;

    // With w = 0 on either side this equals the 3D dot product.
    static constexpr float Dot(Vector4 a, Vector4 b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {Mathf::LerpUnclamped(a.x, b.x, t), Mathf::LerpUnclamped(a.y, b.y, t),
                Mathf::LerpUnclamped(a.z, b.z, t), Mathf::LerpUnclamped(a.w, b.w, t)};
    }
    // Differs from LerpUnclamped only in passing t through Clamp01.
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

private:
    // Each factor is widened before multiplying; a float product would already be infinite for
    // components above about 1.8e19.
    constexpr double SqrMagnitudeDouble() const {
        return static_cast<double>(x) * x + static_cast<double>(y) * y +
               static_cast<double>(z) * z + static_cast<double>(w) * w;
    }
};

std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace engine
