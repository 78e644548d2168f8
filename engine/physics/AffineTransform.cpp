/*
 * Builds, applies, composes and inverts maps made of a 3x3 matrix and a translation. FromTransform
 * makes a local map for each transform with FromTRS and multiplies it onto its parent's, up to the
 * root. Matrices act on column vectors, so in a * b the map b acts first.
 */
#include "engine/physics/AffineTransform.h"

#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

// Scales first, then rotates, then translates. The matrix formulas hold only for a unit
// quaternion, hence the division by the length; a zero quaternion becomes the identity rotation.
AffineTransform AffineTransform::FromTRS(Vec3d position, Quaternion rotation, Vec3d scale) {
    double x = rotation.x, y = rotation.y, z = rotation.z, w = rotation.w;
    const double length = std::sqrt(x * x + y * y + z * z + w * w);
    if (length > 0.0) {
        x /= length;
        y /= length;
        z /= length;
        w /= length;
    } else {
        x = y = z = 0.0;
        w = 1.0;
    }
    const double r[3][3] = {
        {1 - 2 * (y * y + z * z), 2 * (x * y - w * z), 2 * (x * z + w * y)},
        {2 * (x * y + w * z), 1 - 2 * (x * x + z * z), 2 * (y * z - w * x)},
        {2 * (x * z - w * y), 2 * (y * z + w * x), 1 - 2 * (x * x + y * y)},
    };
    AffineTransform result;
    // Scaling the columns applies the scale before the rotation. With a 90 degree turn about z and
    // scale (2, 1, 1), linear[1][0] is 2 and (1, 0, 0) goes to (0, 2, 0).
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result.linear[row][column] = r[row][column] * scale[column];
    result.translation = position;
    return result;
}

AffineTransform AffineTransform::FromTransform(const Transform& transform) {
    AffineTransform local = FromTRS(Vec3d(transform.localPosition()), transform.localRotation(),
                                    Vec3d(transform.localScale()));
    const Transform* parent = transform.parent();
    return parent ? FromTransform(*parent) * local : local;
}

Vec3d AffineTransform::ApplyVector(Vec3d v) const {
    return {linear[0][0] * v.x + linear[0][1] * v.y + linear[0][2] * v.z,
            linear[1][0] * v.x + linear[1][1] * v.y + linear[1][2] * v.z,
            linear[2][0] * v.x + linear[2][1] * v.y + linear[2][2] * v.z};
}

Vec3d AffineTransform::ApplyNormal(Vec3d n) const {
    // The cofactor matrix is the inverse transpose times the determinant: same direction, and
    // it exists for every map.
    const auto& m = linear;
    // The signs are folded into the order of the products. For scale (2, 1, 1) the diagonal is (1,
    // 2, 2): normal (1, 1, 0) becomes (1, 2, 0), still at right angles to (2, -1, 0), the image of
    // (1, -1, 0).
    const double c[3][3] = {
        {m[1][1] * m[2][2] - m[1][2] * m[2][1], m[1][2] * m[2][0] - m[1][0] * m[2][2],
         m[1][0] * m[2][1] - m[1][1] * m[2][0]},
        {m[0][2] * m[2][1] - m[0][1] * m[2][2], m[0][0] * m[2][2] - m[0][2] * m[2][0],
         m[0][1] * m[2][0] - m[0][0] * m[2][1]},
        {m[0][1] * m[1][2] - m[0][2] * m[1][1], m[0][2] * m[1][0] - m[0][0] * m[1][2],
         m[0][0] * m[1][1] - m[0][1] * m[1][0]},
    };
    const double det = m[0][0] * c[0][0] + m[0][1] * c[0][1] + m[0][2] * c[0][2];
    // A mirroring map has a negative determinant, which would turn the normal round. For scale
    // (-1, 1, 1) the cofactors send (0, 1, 0) to (0, -1, 0), and the sign turns it back.
    const double sign = det < 0.0 ? -1.0 : 1.0;
    return Vec3d{c[0][0] * n.x + c[0][1] * n.y + c[0][2] * n.z,
                 c[1][0] * n.x + c[1][1] * n.y + c[1][2] * n.z,
                 c[2][0] * n.x + c[2][1] * n.y + c[2][2] * n.z} *
           sign;
}

std::optional<AffineTransform> AffineTransform::Inverse() const {
    const auto& m = linear;
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    double largest = 0.0;
    for (const auto& row : m)
        for (double value : row)
            largest = std::fmax(largest, std::fabs(value));
    // The determinant grows with the cube of the entries, so the limit does too: a uniform scale
    // of 0.001 gives 1e-9 against 1e-27 and passes. The negated test also refuses NaN and the zero
    // matrix.
    if (!(std::fabs(det) > 1e-18 * largest * largest * largest))
        return std::nullopt;
    const double inv = 1.0 / det;
    AffineTransform result;
    auto& r = result.linear;
    // The transposed cofactors divided by the determinant.
    r[0][0] = (m[1][1] * m[2][2] - m[1][2] * m[2][1]) * inv;
    r[0][1] = (m[0][2] * m[2][1] - m[0][1] * m[2][2]) * inv;
    r[0][2] = (m[0][1] * m[1][2] - m[0][2] * m[1][1]) * inv;
    r[1][0] = (m[1][2] * m[2][0] - m[1][0] * m[2][2]) * inv;
    r[1][1] = (m[0][0] * m[2][2] - m[0][2] * m[2][0]) * inv;
    r[1][2] = (m[0][2] * m[1][0] - m[0][0] * m[1][2]) * inv;
    r[2][0] = (m[1][0] * m[2][1] - m[1][1] * m[2][0]) * inv;
    r[2][1] = (m[0][1] * m[2][0] - m[0][0] * m[2][1]) * inv;
    r[2][2] = (m[0][0] * m[1][1] - m[0][1] * m[1][0]) * inv;
    // Solving world = linear * p + translation for p needs the finished inverse matrix. With scale
    // 2 and translation (4, 0, 0) this gives (-2, 0, 0).
    result.translation = -result.ApplyVector(translation);
    return result;
}

AffineTransform operator*(const AffineTransform& a, const AffineTransform& b) {
    AffineTransform result;
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            result.linear[row][column] = a.linear[row][0] * b.linear[0][column] +
                                         a.linear[row][1] * b.linear[1][column] +
                                         a.linear[row][2] * b.linear[2][column];
    // a(b(p)) moves b's translation through the whole of a, its own translation included.
    result.translation = a.ApplyPoint(b.translation);
    return result;
}

}  // namespace engine
