/*
 * Tests the 4x4 matrix from storage layout up to a full camera transform. Vectors are columns, so
 * in a product the right factor acts first, and elements are stored column by column as OpenGL
 * expects. The inverse is checked by multiplying back, over matrices ranging from the identity to
 * one with no zero element. The last tests combine the parts: LookAt places an object facing along
 * +z, its inverse with a flipped z becomes a view matrix, and Perspective takes that to clip
 * space.
 */
#include "engine/math/Matrix4x4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>

#include "MathTestHelpers.h"

namespace {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;
using engine::Vector4;

// Compares element by element with an absolute tolerance and reports the first element that is
// off, along with the whole matrix.
testing::AssertionResult IsIdentity(const Matrix4x4& m, float tolerance) {
    const Matrix4x4 identity = Matrix4x4::Identity();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            if (std::abs(m(row, column) - identity(row, column)) > tolerance) {
                return testing::AssertionFailure()
                       << "element (" << row << ", " << column << ") of " << m;
            }
        }
    }
    return testing::AssertionSuccess();
}

// The name serves both as the printed value and as the test name suffix, so it must be unique and
// made of letters, digits and underscores.
struct InverseCase {
    std::string name;
    Matrix4x4 matrix;
};

std::ostream& operator<<(std::ostream& out, const InverseCase& c) {
    return out << c.name;
}

class Matrix4x4Inverse : public testing::TestWithParam<InverseCase> {};

TEST_P(Matrix4x4Inverse, TimesTheMatrixIsIdentityBothWays) {
    const Matrix4x4& m = GetParam().matrix;
    const Matrix4x4 inverse = m.Inverse();
    // Both orders are checked, with a tolerance for the rounding that builds up in the inverse and
    // the product.
    EXPECT_TRUE(IsIdentity(inverse * m, 2e-5f));
    EXPECT_TRUE(IsIdentity(m * inverse, 2e-5f));
}

Matrix4x4 Sheared() {
    // The entries sit off the diagonal without mirrored partners, which also makes this matrix
    // useful for the transpose test. Its determinant is 2.09375, so an inverse exists.
    Matrix4x4 m = Matrix4x4::Identity();
    m(0, 1) = 0.5f;
    m(2, 0) = -1.25f;
    m(1, 3) = 7.0f;
    m(3, 2) = 0.25f;  // a projective row too
    return m;
}

// Every element non-zero, so every term of the expansion matters.
Matrix4x4 Dense() {
    Matrix4x4 m;
    const float rows[4][4] = {
        {2, -1, 0.5f, 3}, {1, 4, -2, 0.25f}, {0.5f, 1.5f, 3, -1}, {0.2f, -0.3f, 0.7f, 1.5f}};
    for (int row = 0; row < 4; ++row) {
        m.SetRow(row, {rows[row][0], rows[row][1], rows[row][2], rows[row][3]});
    }
    return m;
}

// The set includes a mirrored transform, whose determinant is negative, and a perspective matrix,
// whose last row is not (0, 0, 0, 1); an inverse that assumed a plain rotation and move would fail
// on these.
INSTANTIATE_TEST_SUITE_P(
    Values, Matrix4x4Inverse,
    testing::Values(
        InverseCase{"Identity", Matrix4x4::Identity()},
        InverseCase{"Translation", Matrix4x4::Translate({3, -4, 5})},
        InverseCase{"Rotation", Matrix4x4::Rotate(Quaternion::Euler(30, 60, 90))},
        InverseCase{"TRS",
                    Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(10, 200, -35), {2, 0.5f, 3})},
        InverseCase{"MirroringTRS",
                    Matrix4x4::TRS({-6, 0, 1}, Quaternion::Euler(45, 45, 45), {-1, 1, 1})},
        InverseCase{"Perspective", Matrix4x4::Perspective(60, 16.0f / 9.0f, 0.3f, 1000)},
        InverseCase{"Ortho", Matrix4x4::Ortho(-4, 4, -3, 3, 0.1f, 50)},
        InverseCase{"Sheared", Sheared()}, InverseCase{"Dense", Dense()}),
    [](const testing::TestParamInfo<InverseCase>& info) { return info.param.name; });

TEST(Matrix4x4, InverseOfASingularMatrixIsZero) {
    // A y scale of 0 flattens space onto a plane, which cannot be undone. The y column is all
    // zeros, so the determinant is exactly 0, and Inverse answers with the zero matrix instead of
    // dividing by it.
    const Matrix4x4 flat = Matrix4x4::TRS({1, 2, 3}, Quaternion::Euler(0, 45, 0), {1, 0, 1});
    EXPECT_EQ(flat.Determinant(), 0.0f);
    EXPECT_EQ(flat.Inverse(), Matrix4x4::Zero());
}

TEST(Matrix4x4, DeterminantOfTRSIsTheVolumeScale) {
    // Rotation and translation leave volume alone, so only the scale counts: 2 * 3 * 4 = 24.
    EXPECT_NEAR(Matrix4x4::TRS({5, 5, 5}, Quaternion::Euler(12, 34, 56), {2, 3, 4}).Determinant(),
                24.0f, 1e-4f);
    // Mirroring one axis keeps the volume but turns the sign; the tolerance of 0 demands an exact
    // result.
    EXPECT_NEAR(Matrix4x4::Scale({-1, 1, 1}).Determinant(), -1.0f, 0.0f);
}

TEST(Matrix4x4, TRSAgreesWithScalingRotatingAndMoving) {
    const Vector3 points[] = {Vector3::zero(), Vector3::one(), Vector3(-2, 0.5f, 7),
                              Vector3::forward()};
    for (const Vector3 euler : {Vector3(0, 90, 0), Vector3(90, 0, 0), Vector3(33, -120, 250)}) {
        const Quaternion rotation = Quaternion::Euler(euler);
        const Vector3 position(4, -1, 2);
        const Vector3 scale(2, 3, 0.5f);
        const Matrix4x4 m = Matrix4x4::TRS(position, rotation, scale);
        for (const Vector3 p : points) {
            // This order is what TRS stands for: scale first, then rotate, then move. Rotating
            // before the uneven scale would give a different point.
            const Vector3 expected = position + rotation * Vector3::Scale(scale, p);
            EXPECT_VEC3_NEAR(m.MultiplyPoint3x4(p), expected, 1e-5f) << euler << " " << p;
            // The last row of a TRS matrix is (0, 0, 0, 1), so w is 1 and the divide in
            // MultiplyPoint changes nothing.
            EXPECT_VEC3_NEAR(m.MultiplyPoint(p), expected, 1e-5f) << euler << " " << p;
            // Directions are scaled and rotated but not moved, so the position is missing from the
            // expected value.
            EXPECT_VEC3_NEAR(m.MultiplyVector(p), rotation * Vector3::Scale(scale, p), 1e-5f);
        }
    }
}

TEST(Matrix4x4, IsStoredColumnByColumnForOpenGL) {
    const Matrix4x4 m = Matrix4x4::Translate({1, 2, 3});
    // Element (row, column) sits at index column * 4 + row, so the translation in column 3 starts
    // at 3 * 4 + 0 = 12.
    EXPECT_EQ(m.data()[12], 1.0f);
    EXPECT_EQ(m.data()[13], 2.0f);
    EXPECT_EQ(m.data()[14], 3.0f);
    EXPECT_EQ(m(0, 3), 1.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(1, 2, 3, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 1));
    EXPECT_EQ(m.GetPosition(), Vector3(1, 2, 3));
}

TEST(Matrix4x4, ProductAppliesTheRightFactorFirst) {
    const Matrix4x4 move = Matrix4x4::Translate({10, 0, 0});
    const Matrix4x4 turn = Matrix4x4::Rotate(Quaternion::Euler(0, 90, 0));
    // Turn forward into right, then move: (11, 0, 0).
    EXPECT_VEC3_NEAR((move * turn).MultiplyPoint(Vector3::forward()), Vector3(11, 0, 0), 1e-6f);
    // Move first, then turn the moved point (10, 0, 1) about the origin.
    EXPECT_VEC3_NEAR((turn * move).MultiplyPoint(Vector3::forward()), Vector3(1, 0, -10), 1e-5f);
}

TEST(Matrix4x4, TransposeSwapsRowsAndColumns) {
    const Matrix4x4 m = Sheared();
    const Matrix4x4 t = m.Transpose();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            EXPECT_EQ(t(row, column), m(column, row));
        }
    }
    EXPECT_EQ(t.Transpose(), m);
    Matrix4x4 rows;
    rows.SetRow(1, {1, 2, 3, 4});
    EXPECT_EQ(rows.GetRow(1), Vector4(1, 2, 3, 4));
    EXPECT_EQ(rows.Transpose().GetColumn(1), Vector4(1, 2, 3, 4));
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumToClipSpace) {
    const float fov = 60.0f;
    const float aspect = 2.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fov, aspect, 1.0f, 100.0f);
    // OpenGL eye space looks down -z; depth runs from -1 at near to +1 at far.
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -1}).z, -1.0f, 1e-6f);
    EXPECT_NEAR(p.MultiplyPoint({0, 0, -100}).z, 1.0f, 1e-5f);
    const float d = 10.0f;
    // The field of view is the full vertical angle, so half of it spans the upper half of the
    // view: 10 * tan(30 degrees) is about 5.77. The width is that times the aspect, about 11.55,
    // and the point at this corner must land on (1, 1).
    const float halfHeight = d * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);
    const Vector3 corner = p.MultiplyPoint({halfHeight * aspect, halfHeight, -d});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    // This entry makes w equal to -z, the distance in front of the eye, so that the divide shrinks
    // what is farther away.
    EXPECT_EQ(p(3, 2), -1.0f);
    // MultiplyPoint3x4 skips the divide; the two differ for a projection.
    EXPECT_NE(p.MultiplyPoint3x4({0, 0, -10}), p.MultiplyPoint({0, 0, -10}));
}

TEST(Matrix4x4, OrthoMapsTheBoxToTheUnitCube) {
    const Matrix4x4 o = Matrix4x4::Ortho(-4, 6, -3, 1, 0.5f, 20);
    // Near and far are given as distances, while eye space looks down -z, so the near plane at 0.5
    // lies at z = -0.5.
    EXPECT_VEC3_NEAR(o.MultiplyPoint({-4, -3, -0.5f}), Vector3(-1, -1, -1), 1e-6f);
    EXPECT_VEC3_NEAR(o.MultiplyPoint({6, 1, -20}), Vector3(1, 1, 1), 1e-6f);
    // The centre of the box maps to the origin: (-4 + 6) / 2 = 1, (-3 + 1) / 2 = -1 and -(0.5 +
    // 20) / 2 = -10.25.
    EXPECT_VEC3_NEAR(o.MultiplyPoint({1, -1, -10.25f}), Vector3(0, 0, 0), 1e-6f);
}

TEST(Matrix4x4, LookAtPlacesAnObjectFacingTheTarget) {
    const Vector3 from(2, 3, -5);
    const Vector3 to(-1, 0, 4);
    const Matrix4x4 m = Matrix4x4::LookAt(from, to, Vector3::up());
    EXPECT_EQ(m.GetPosition(), from);
    EXPECT_VEC3_NEAR(m.MultiplyVector(Vector3::forward()), (to - from).Normalized(), 1e-6f);
    // The object is tilted towards a lower target, so its up axis is not exactly world up; it only
    // has to point upwards.
    EXPECT_GT(m.MultiplyVector(Vector3::up()).y, 0.0f);
}

TEST(Matrix4x4, CameraRecipeProjectsTheTargetToTheScreenCentre) {
    const Vector3 eye(0, 5, -10);
    const Vector3 target(1, 0, 3);
    // The inverse of LookAt takes world points into the camera's own space, where the target lies
    // ahead on +z. The flip to the -z that Perspective expects must be the left factor, so that it
    // acts after the inverse; without it the target would count as behind the eye.
    const Matrix4x4 view =
        Matrix4x4::Scale({1, 1, -1}) * Matrix4x4::LookAt(eye, target, Vector3::up()).Inverse();
    const Matrix4x4 projection = Matrix4x4::Perspective(60, 1.5f, 0.3f, 100);
    const Vector3 centre = (projection * view).MultiplyPoint(target);
    EXPECT_NEAR(centre.x, 0.0f, 1e-5f);
    EXPECT_NEAR(centre.y, 0.0f, 1e-5f);
    // The target is about 14 units away, between the near plane at 0.3 and the far plane at 100,
    // so its depth falls strictly inside the range.
    EXPECT_GT(centre.z, -1.0f);
    EXPECT_LT(centre.z, 1.0f);
    // A point above the target shows above the centre; one to its right, to the right.
    EXPECT_GT((projection * view).MultiplyPoint(target + Vector3::up()).y, 0.0f);
    // Right is taken from the camera's own axis, because world right is not exactly sideways for a
    // camera that is turned. This also guards against a mirrored image.
    const Vector3 right =
        Matrix4x4::LookAt(eye, target, Vector3::up()).MultiplyVector(Vector3::right());
    EXPECT_GT((projection * view).MultiplyPoint(target + right).x, 0.0f);
}

}  // namespace
