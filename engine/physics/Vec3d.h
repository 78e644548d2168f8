#pragma once

#include <cmath>

#include "engine/math/Vector3.h"

namespace engine {

// A double-precision vector for the exact geometry behind ray casts; floats would round away
// the agreement between a hit and the triangle it lies on.
struct Vec3d {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    constexpr Vec3d() = default;
    constexpr Vec3d(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
    constexpr explicit Vec3d(Vector3 v) : x(v.x), y(v.y), z(v.z) {}

    constexpr double operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }
    Vector3 ToFloat() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    friend constexpr Vec3d operator+(Vec3d a, Vec3d b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend constexpr Vec3d operator-(Vec3d a, Vec3d b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend constexpr Vec3d operator-(Vec3d v) { return {-v.x, -v.y, -v.z}; }
    friend constexpr Vec3d operator*(Vec3d v, double s) { return {v.x * s, v.y * s, v.z * s}; }
    friend constexpr Vec3d operator*(double s, Vec3d v) { return {v.x * s, v.y * s, v.z * s}; }

    static constexpr double Dot(Vec3d a, Vec3d b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    static constexpr Vec3d Cross(Vec3d a, Vec3d b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    double Length() const { return std::sqrt(Dot(*this, *this)); }
    // The zero vector stays zero.
    Vec3d Normalized() const {
        const double length = Length();
        return length > 0.0 ? *this * (1.0 / length) : Vec3d{};
    }
};

}  // namespace engine
