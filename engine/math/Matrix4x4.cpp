/*
 * Builds rotation, placement and projection matrices, and computes determinants, inverses and
 * projected points. Rotate, the two projections and the inverse work in double and round to float
 * as each element is stored. LookAt hands its work to TRS, which starts from Rotate's result, so a
 * change in Rotate reaches all three. Determinant and Inverse each copy the matrix into a fresh
 * Minors, and no state is kept between calls.
 */
#include "engine/math/Matrix4x4.h"

#include <cmath>
#include <ostream>

namespace engine {

namespace {

// The 2x2 minors of the top two and bottom two rows, shared by the determinant and inverse
// (Laplace expansion along those row pairs). Worked in double: float cancels badly here.
struct Minors {
    double a[4][4];
    double s[6];
    double c[6];

    explicit Minors(const Matrix4x4& matrix) {
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) {
                a[row][column] = matrix(row, column);
            }
        }
        // Both arrays list the column pairs in the order 01, 02, 03, 12, 13, 23: s from rows 0 and
        // 1, c from rows 2 and 3. Determinant and Inverse index by this order.
        s[0] = a[0][0] * a[1][1] - a[1][0] * a[0][1];
        s[1] = a[0][0] * a[1][2] - a[1][0] * a[0][2];
        s[2] = a[0][0] * a[1][3] - a[1][0] * a[0][3];
        s[3] = a[0][1] * a[1][2] - a[1][1] * a[0][2];
        s[4] = a[0][1] * a[1][3] - a[1][1] * a[0][3];
        s[5] = a[0][2] * a[1][3] - a[1][2] * a[0][3];
        c[5] = a[2][2] * a[3][3] - a[3][2] * a[2][3];
        c[4] = a[2][1] * a[3][3] - a[3][1] * a[2][3];
        c[3] = a[2][1] * a[3][2] - a[3][1] * a[2][2];
        c[2] = a[2][0] * a[3][3] - a[3][0] * a[2][3];
        c[1] = a[2][0] * a[3][2] - a[3][0] * a[2][2];
        c[0] = a[2][0] * a[3][1] - a[3][0] * a[2][1];
    }

    double Determinant() const {
        // Each s[i] meets c[5 - i], the minor of the two columns it leaves out; pairs 02 and 13
        // take the minus sign.
        return s[0] * c[5] - s[1] * c[4] + s[2] * c[3] + s[3] * c[2] - s[4] * c[1] + s[5] * c[0];
    }
};

}  // namespace

Matrix4x4 Matrix4x4::Rotate(Quaternion q) {
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double n = x * x + y * y + z * z + w * w;
    // Dividing by the squared length lets non-unit quaternions give a pure rotation: (0, 0, 2, 2)
    // has n = 8 and s = 0.25, so zz = wz = 1, a quarter turn about z. A zero quaternion gives the
    // identity.
    const double s = n > 0.0 ? 2.0 / n : 0.0;
    const double xx = x * x * s, yy = y * y * s, zz = z * z * s;
    const double xy = x * y * s, xz = x * z * s, yz = y * z * s;
    const double wx = w * x * s, wy = w * y * s, wz = w * z * s;
    Matrix4x4 r = Identity();
    r(0, 0) = static_cast<float>(1.0 - (yy + zz));
    r(0, 1) = static_cast<float>(xy - wz);
    r(0, 2) = static_cast<float>(xz + wy);
    r(1, 0) = static_cast<float>(xy + wz);
    r(1, 1) = static_cast<float>(1.0 - (xx + zz));
    r(1, 2) = static_cast<float>(yz - wx);
    r(2, 0) = static_cast<float>(xz - wy);
    r(2, 1) = static_cast<float>(yz + wx);
    r(2, 2) = static_cast<float>(1.0 - (xx + yy));
    return r;
}

Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Matrix4x4 r = Rotate(rotation);
    // Scaling columns, not rows, equals multiplying by Scale on the right, so scale acts before
    // rotation.
    for (int row = 0; row < 3; ++row) {
        r(row, 0) *= scale.x;
        r(row, 1) *= scale.y;
        r(row, 2) *= scale.z;
    }
    r(0, 3) = position.x;
    r(1, 3) = position.y;
    r(2, 3) = position.z;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    const double f = 1.0 / std::tan(0.5 * fovDegrees * (3.14159265358979323846 / 180.0));
    // Negative when zFar > zNear. With near 1 and far 3 it is -2, so the z row holds -2 and -3: z
    // = -1 gives -1 / 1 = -1, and z = -3 gives 3 / 3 = 1.
    const double depth = static_cast<double>(zNear) - zFar;
    Matrix4x4 r;
    r(0, 0) = static_cast<float>(f / aspect);
    r(1, 1) = static_cast<float>(f);
    r(2, 2) = static_cast<float>((static_cast<double>(zFar) + zNear) / depth);
    r(2, 3) = static_cast<float>(2.0 * zFar * zNear / depth);
    // Makes clip w equal to -z, the distance in front of the eye; r(3, 3) must stay zero for that.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear,
                           float zFar) {
    const double width = static_cast<double>(right) - left;
    const double height = static_cast<double>(top) - bottom;
    const double depth = static_cast<double>(zFar) - zNear;
    Matrix4x4 r = Identity();
    r(0, 0) = static_cast<float>(2.0 / width);
    r(1, 1) = static_cast<float>(2.0 / height);
    r(2, 2) = static_cast<float>(-2.0 / depth);
    // The offsets centre the box: left 0 and right 4 give scale 0.5 and offset -1, so x = 0 maps
    // to -1 and x = 4 to 1.
    r(0, 3) = static_cast<float>(-(static_cast<double>(right) + left) / width);
    r(1, 3) = static_cast<float>(-(static_cast<double>(top) + bottom) / height);
    r(2, 3) = static_cast<float>(-(static_cast<double>(zFar) + zNear) / depth);
    return r;
}

Matrix4x4 Matrix4x4::LookAt(Vector3 from, Vector3 to, Vector3 up) {
    return TRS(from, Quaternion::LookRotation(to - from, up), Vector3::one());
}

float Matrix4x4::Determinant() const {
    return static_cast<float>(Minors(*this).Determinant());
}

Matrix4x4 Matrix4x4::Inverse() const {
    const Minors k(*this);
    const double det = k.Determinant();
    // Only an exact zero counts as singular, so tiny determinants still invert; infinite or NaN
    // elements also end here.
    if (det == 0.0 || !std::isfinite(det)) {
        return Zero();
    }
    const auto& a = k.a;
    const auto& s = k.s;
    const auto& c = k.c;
    // Transposed cofactors: the first two columns use the bottom-row minors c, the last two the
    // top-row minors s.
    const double adjugate[4][4] = {
        {a[1][1] * c[5] - a[1][2] * c[4] + a[1][3] * c[3],
         -a[0][1] * c[5] + a[0][2] * c[4] - a[0][3] * c[3],
         a[3][1] * s[5] - a[3][2] * s[4] + a[3][3] * s[3],
         -a[2][1] * s[5] + a[2][2] * s[4] - a[2][3] * s[3]},
        {-a[1][0] * c[5] + a[1][2] * c[2] - a[1][3] * c[1],
         a[0][0] * c[5] - a[0][2] * c[2] + a[0][3] * c[1],
         -a[3][0] * s[5] + a[3][2] * s[2] - a[3][3] * s[1],
         a[2][0] * s[5] - a[2][2] * s[2] + a[2][3] * s[1]},
        {a[1][0] * c[4] - a[1][1] * c[2] + a[1][3] * c[0],
         -a[0][0] * c[4] + a[0][1] * c[2] - a[0][3] * c[0],
         a[3][0] * s[4] - a[3][1] * s[2] + a[3][3] * s[0],
         -a[2][0] * s[4] + a[2][1] * s[2] - a[2][3] * s[0]},
        {-a[1][0] * c[3] + a[1][1] * c[1] - a[1][2] * c[0],
         a[0][0] * c[3] - a[0][1] * c[1] + a[0][2] * c[0],
         -a[3][0] * s[3] + a[3][1] * s[1] - a[3][2] * s[0],
         a[2][0] * s[3] - a[2][1] * s[1] + a[2][2] * s[0]},
    };
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            r(row, column) = static_cast<float>(adjugate[row][column] / det);
        }
    }
    return r;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 point) const {
    const Vector4 v = *this * Vector4(point, 1.0f);
    // With a bottom row of (0, 0, 0, 1), w is 1 and the division changes nothing.
    const float inverseW = 1.0f / v.w;
    return {v.x * inverseW, v.y * inverseW, v.z * inverseW};
}

std::ostream& operator<<(std::ostream& out, const Matrix4x4& matrix) {
    for (int row = 0; row < 4; ++row) {
        // Prints row by row on one line, despite the column storage: "[1, 0, 0, 0; 0, 1, ...]".
        out << (row == 0 ? "[" : " ");
        for (int column = 0; column < 4; ++column) {
            out << matrix(row, column) << (column < 3 ? ", " : "");
        }
        out << (row < 3 ? ";" : "]");
    }
    return out;
}

}  // namespace engine
