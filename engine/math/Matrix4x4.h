#pragma once

#include <iosfwd>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

// A 4x4 float matrix stored column by column: element (row, column) is m[column * 4 + row],
// the layout OpenGL takes without transposing. Matrices act on column vectors, so in A * B
// the transform B applies first. Default-constructed it is all zeros.
struct Matrix4x4 {
    float m[16] = {};

    static constexpr Matrix4x4 Zero() { return {}; }
    static constexpr Matrix4x4 Identity() {
        Matrix4x4 r;
        r.m[0] = r.m[5] = r.m[10] = r.m[15] = 1.0f;
        return r;
    }

    constexpr float operator()(int row, int column) const { return m[column * 4 + row]; }
    constexpr float& operator()(int row, int column) { return m[column * 4 + row]; }
    constexpr const float* data() const { return m; }

    constexpr Vector4 GetColumn(int column) const {
        return {m[column * 4], m[column * 4 + 1], m[column * 4 + 2], m[column * 4 + 3]};
    }
    constexpr Vector4 GetRow(int row) const {
        return {m[row], m[4 + row], m[8 + row], m[12 + row]};
    }
    constexpr void SetColumn(int column, Vector4 v) {
        for (int row = 0; row < 4; ++row) {
            m[column * 4 + row] = v[row];
        }
    }
    constexpr void SetRow(int row, Vector4 v) {
        for (int column = 0; column < 4; ++column) {
            m[column * 4 + row] = v[column];
        }
    }
    // The translation part of an affine transform.
    constexpr Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }

    static constexpr Matrix4x4 Translate(Vector3 position) {
        Matrix4x4 r = Identity();
        r.m[12] = position.x;
        r.m[13] = position.y;
        r.m[14] = position.z;
        return r;
    }
    static constexpr Matrix4x4 Scale(Vector3 scale) {
        Matrix4x4 r;
        r.m[0] = scale.x;
        r.m[5] = scale.y;
        r.m[10] = scale.z;
        r.m[15] = 1.0f;
        return r;
    }
    static Matrix4x4 Rotate(Quaternion rotation);
    // Scales, then rotates, then translates: Translate(position) * Rotate(rotation) * Scale(scale).
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);

    // OpenGL projection: eye space looks down -z and depth maps to -1..1 in clip space. The
    // world's cameras look down +z, so a camera's view matrix is
    // Scale({1, 1, -1}) * cameraToWorld.Inverse().
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar);
    // The transform of an object at `from` whose forward points at `to`, its up as close to
    // `up` as that allows: TRS(from, LookRotation(to - from, up), one).
    static Matrix4x4 LookAt(Vector3 from, Vector3 to, Vector3 up);

    float Determinant() const;
    // The zero matrix when the matrix is singular.
    Matrix4x4 Inverse() const;
    constexpr Matrix4x4 Transpose() const {
        Matrix4x4 r;
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                r(column, row) = (*this)(row, column);
            }
        }
        return r;
    }

    // Full projective transform of a point, divided by the resulting w.
    Vector3 MultiplyPoint(Vector3 point) const;
    // Affine transform of a point: the bottom row is taken to be (0, 0, 0, 1).
    constexpr Vector3 MultiplyPoint3x4(Vector3 point) const {
        return {m[0] * point.x + m[4] * point.y + m[8] * point.z + m[12],
                m[1] * point.x + m[5] * point.y + m[9] * point.z + m[13],
                m[2] * point.x + m[6] * point.y + m[10] * point.z + m[14]};
    }
    // Transforms a direction: no translation.
    constexpr Vector3 MultiplyVector(Vector3 v) const {
        return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
                m[2] * v.x + m[6] * v.y + m[10] * v.z};
    }

    friend constexpr Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
        Matrix4x4 r;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                float sum = 0.0f;
                for (int k = 0; k < 4; ++k) {
                    sum += a(row, k) * b(k, column);
                }
                r(row, column) = sum;
            }
        }
        return r;
    }
    friend constexpr Vector4 operator*(const Matrix4x4& a, Vector4 v) {
        return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
                a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
                a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
                a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
    }
    friend constexpr bool operator==(const Matrix4x4&, const Matrix4x4&) = default;
};

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix);

}  // namespace engine
