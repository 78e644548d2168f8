#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

// A rotation in the left-handed, Y-up world. Angles are in degrees; a positive angle about an
// axis turns clockwise when looking along the axis (Euler(0, 90, 0) turns forward into right).
// Functions other than Normalized and Inverse expect unit quaternions.
struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    // Turns about z, then about x, then about y: Euler(x, y, z) = Y(y) * X(x) * Z(z).
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(Vector3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The inverse of Euler, each angle in [0, 360). At x = +-90 degrees, where y and z turn
    // about the same axis, z is reported as 0 and y carries the whole turn.
    Vector3 EulerAngles() const;

    // Identity when the axis is (nearly) zero.
    static Quaternion AngleAxis(float degrees, Vector3 axis);
    // The rotation whose forward (z) is `forward` and whose up (y) is as close to `upwards`
    // as the forward allows. Identity for a zero forward; when `upwards` is parallel to the
    // forward, the shortest turn from world forward to `forward`.
    static Quaternion LookRotation(Vector3 forward, Vector3 upwards = Vector3::up());
    // The shortest turn that takes direction `from` to direction `to`.
    static Quaternion FromToRotation(Vector3 from, Vector3 to);

    // Unit length; identity for a (nearly) zero quaternion.
    Quaternion Normalized() const;
    // Conjugate over squared length, so it also undoes non-unit quaternions.
    static Quaternion Inverse(Quaternion q);
    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    // Angle in degrees of the turn from a to b, 0..180 (q and -q are the same rotation).
    static float Angle(Quaternion a, Quaternion b);

    // Spherical interpolation the short way round; t is clamped to 0..1.
    static Quaternion Slerp(Quaternion a, Quaternion b, float t);
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    // Normalized linear interpolation the short way round: cheaper, uneven speed.
    static Quaternion Lerp(Quaternion a, Quaternion b, float t);
    static Quaternion LerpUnclamped(Quaternion a, Quaternion b, float t);
    // Turns from `from` towards `to` by at most `maxDegreesDelta`, never past `to`.
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta);

    // a * b turns by b first, then by a.
    friend constexpr Quaternion operator*(Quaternion a, Quaternion b) {
        return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
                a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
                a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x,
                a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
    }
    // Rotates a point or direction.
    friend constexpr Vector3 operator*(Quaternion q, Vector3 v) {
        // v + 2w(u x v) + 2u x (u x v), with u the vector part.
        const Vector3 u{q.x, q.y, q.z};
        const Vector3 t = 2.0f * Vector3::Cross(u, v);
        return v + q.w * t + Vector3::Cross(u, t);
    }
    // Exact comparison of the components; q and -q compare unequal though they turn alike.
    friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

std::ostream& operator<<(std::ostream& out, Quaternion q);

}  // namespace engine
