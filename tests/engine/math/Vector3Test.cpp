/*
 * Tests the three-component vector: products, lengths, angles, stepping towards a target,
 * projection, blending, comparison, conversion and printing. Tables drive the angle and projection
 * tests, and the others work through a few chosen values. Exact comparison is used where a result
 * must hit a value precisely, such as the end of a blend or a move, and a tolerance where rounding
 * is expected. Very small and very large inputs appear throughout, because squaring them leaves
 * the range or precision of a float.
 */
#include "engine/math/Vector3.h"

#include <gtest/gtest.h>

#include <ostream>

#include "MathTestHelpers.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

// These three products fix the handedness that the quaternion tests rely on. Swapping the operands
// flips the sign, and parallel vectors give zero.
TEST(Vector3, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
    EXPECT_EQ(Vector3::Cross(Vector3(2, 0, 0), Vector3(4, 0, 0)), Vector3::zero());
}

TEST(Vector3, NormalizedHandlesTinyAndHugeVectors) {
    EXPECT_EQ(Vector3::zero().Normalized(), Vector3::zero());
    // A length of 1e-6 already counts as zero, so callers get the zero vector and not a direction
    // made of noise.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).Normalized(), Vector3::zero());
    // x * x overflows a float here; the direction must survive.
    EXPECT_VEC3_NEAR(Vector3(3e20f, 0, 4e20f).Normalized(), Vector3(0.6f, 0, 0.8f), 1e-6f);
    EXPECT_FLOAT_EQ(Vector3(3e20f, 0, 4e20f).Magnitude(), 5e20f);
    EXPECT_FLOAT_EQ(Vector3(1, 2, 2).Normalized().Magnitude(), 1.0f);
}

// Two vectors and the angle between them in degrees. The tolerance is set for each case, because
// 1e-8 suits the tiny angle but is finer than a float can resolve near 180.
struct AngleCase {
    const char* name;
    Vector3 from;
    Vector3 to;
    float degrees;
    float tolerance;
};

std::ostream& operator<<(std::ostream& out, const AngleCase& c) {
    return out << c.from << " " << c.to;
}

class Vector3Angle : public testing::TestWithParam<AngleCase> {};

// Measured in both orders, since an unsigned angle must not depend on which vector comes first.
TEST_P(Vector3Angle, MeasuresTheUnsignedAngle) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.degrees, c.tolerance) << c.from << " " << c.to;
    EXPECT_NEAR(Vector3::Angle(c.to, c.from), c.degrees, c.tolerance);
}

// In the Tiny case the angle is about 1e-4 radians, which is 0.00572958 degrees. FromZero has no
// real angle and is defined as 0.
INSTANTIATE_TEST_SUITE_P(
    Values, Vector3Angle,
    testing::Values(AngleCase{"Parallel", Vector3::right(), Vector3::right() * 5.0f, 0.0f, 0.0f},
                    AngleCase{"Opposite", Vector3::right(), Vector3::left(), 180.0f, 1e-5f},
                    AngleCase{"Perpendicular", Vector3::right(), Vector3::forward(), 90.0f, 1e-5f},
                    AngleCase{"Diagonal", Vector3(1, 1, 0), Vector3::up(), 45.0f, 1e-4f},
                    AngleCase{"FromZero", Vector3::zero(), Vector3::up(), 0.0f, 0.0f},
                    // acos of a dot product rounds this to 0 or to a crude multiple.
                    AngleCase{"Tiny", Vector3(1, 0, 0), Vector3(1, 1e-4f, 0), 0.00572958f, 1e-8f}),
    [](const auto& info) { return info.param.name; });

TEST(Vector3, MoveTowardsNeverOvershoots) {
    const Vector3 target(1, 2, 2);  // 3 away from the origin
    Vector3 position;
    float lastDistance = Vector3::Distance(position, target);
    int steps = 0;
    while (position != target && steps < 100) {
        position = Vector3::MoveTowards(position, target, 0.7f);
        const float distance = Vector3::Distance(position, target);
        // The distance must shrink on each step, so a step that stalls or swings past the target
        // fails at once.
        ASSERT_LT(distance, lastDistance);
        // Still on the segment from the start: never beyond the target.
        ASSERT_LE(Vector3::Dot(target - position, target), 9.0f + 1e-4f);
        // The dot product is the remaining distance times 3, the length of target. It runs from 9
        // at the origin to 0 at the target and would turn negative beyond it.
        ASSERT_GE(Vector3::Dot(target - position, target), -1e-4f);
        lastDistance = distance;
        ++steps;
    }
    EXPECT_EQ(position, target);
    EXPECT_EQ(steps, 5);  // 0.7 * 4 = 2.8, the fifth step lands
}

// No distance, no step and a negative step: the last moves away from the target, from x = 1 to 0.
// In the far case the distance is 6e19 and its square 3.6e39, above the float limit of about
// 3.4e38. The tolerance of 1e13 is only a few float steps at that size.
TEST(Vector3, MoveTowardsEdgeSteps) {
    const Vector3 a(1, 0, 0);
    EXPECT_EQ(Vector3::MoveTowards(a, a, 1.0f), a);
    EXPECT_EQ(Vector3::MoveTowards(a, Vector3(3, 0, 0), 0.0f), a);
    EXPECT_VEC3_NEAR(Vector3::MoveTowards(a, Vector3(3, 0, 0), -1.0f), Vector3::zero(), 1e-6f);
    // Far apart points: the squared distance does not fit in a float.
    EXPECT_VEC3_NEAR(Vector3::MoveTowards(Vector3(-3e19f, 0, 0), Vector3(3e19f, 0, 0), 1e19f),
                     Vector3(-2e19f, 0, 0), 1e13f);
}

TEST(Vector3, ClampMagnitudeKeepsDirection) {
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(1, 0, 0), 2.0f), Vector3(1, 0, 0));
    // (0, 6, 8) has length 10, so it is halved. A vector already within the limit comes back
    // unchanged, and the zero vector with limit 0 must not be divided by its length.
    EXPECT_VEC3_NEAR(Vector3::ClampMagnitude(Vector3(0, 6, 8), 5.0f), Vector3(0, 3, 4), 1e-6f);
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3::zero(), 0.0f), Vector3::zero());
}

// projected is the part of vector along normal, and reflected is vector mirrored in the plane
// across that normal.
struct ProjectionCase {
    const char* name;
    Vector3 vector;
    Vector3 normal;
    Vector3 projected;
    Vector3 reflected;
};

std::ostream& operator<<(std::ostream& out, const ProjectionCase& c) {
    return out << c.vector << " on " << c.normal;
}

class Vector3Projection : public testing::TestWithParam<ProjectionCase> {};

TEST_P(Vector3Projection, SplitsAlongAndAcrossTheNormal) {
    const ProjectionCase& c = GetParam();
    const Vector3 along = Vector3::Project(c.vector, c.normal);
    const Vector3 across = Vector3::ProjectOnPlane(c.vector, c.normal);
    EXPECT_VEC3_NEAR(along, c.projected, 1e-6f);
    // The two parts must add up to the original vector, which also holds for a zero normal: along
    // is then zero and across is the whole vector.
    EXPECT_VEC3_NEAR(along + across, c.vector, 1e-6f);
    EXPECT_NEAR(Vector3::Dot(across, c.normal), 0.0f, 1e-5f);
    // Reflect is given a unit normal, unlike the two projections. For (1, 0, 0) on the diagonal it
    // takes away twice the projection (0.5, 0.5, 0), leaving (0, -1, 0).
    EXPECT_VEC3_NEAR(Vector3::Reflect(c.vector, c.normal.Normalized()), c.reflected, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Vector3Projection,
    testing::Values(ProjectionCase{"OnUp", Vector3(2, 3, 4), Vector3::up(), Vector3(0, 3, 0),
                                   Vector3(2, -3, 4)},
                    // The normal's length does not matter.
                    ProjectionCase{"OnALongNormal", Vector3(2, 3, 4), Vector3(0, 10, 0),
                                   Vector3(0, 3, 0), Vector3(2, -3, 4)},
                    ProjectionCase{"OnADiagonal", Vector3(1, 0, 0), Vector3(1, 1, 0),
                                   Vector3(0.5f, 0.5f, 0), Vector3(0, -1, 0)},
                    // Nothing to project onto: all of the vector lies "in the plane".
                    ProjectionCase{"OnZero", Vector3(1, 2, 3), Vector3::zero(), Vector3::zero(),
                                   Vector3(1, 2, 3)}),
    [](const auto& info) { return info.param.name; });

TEST(Vector3, LerpClampsAndEndsOnTarget) {
    // Uneven numbers on purpose: with them a + (b - a) * 1 can miss b by a rounding error, and the
    // end must be hit exactly.
    const Vector3 a(7.7f, -2.3f, 123.456f);
    const Vector3 b(3.3f, 0.7f, 5.1f);
    EXPECT_EQ(Vector3::Lerp(a, b, 1.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    EXPECT_VEC3_NEAR(Vector3::LerpUnclamped(Vector3::zero(), Vector3::one(), 2.0f),
                     Vector3(2, 2, 2), 0.0f);
}

TEST(Vector3, ComponentWiseHelpers) {
    EXPECT_EQ(Vector3::Scale(Vector3(1, 2, 3), Vector3(4, -5, 0)), Vector3(4, -10, 0));
    EXPECT_EQ(Vector3::Min(Vector3(1, 5, -3), Vector3(2, 4, -6)), Vector3(1, 4, -6));
    EXPECT_EQ(Vector3::Max(Vector3(1, 5, -3), Vector3(2, 4, -6)), Vector3(2, 5, -3));
    Vector3 v(1, 2, 3);
    // Writing through the index must change the vector itself, so the operator has to return a
    // reference.
    v[2] = 9;
    EXPECT_EQ(v, Vector3(1, 2, 9));
}

TEST(Vector3, EqualityIsExactAndApproximatelyIsNot) {
    // Floats just above 1 are about 1.2e-7 apart, so adding 1e-7 rounds to the next one and makes
    // a real, smallest possible difference.
    const Vector3 nudged = Vector3::one() + Vector3(0, 0, 1e-7f);
    EXPECT_NE(nudged, Vector3::one());
    EXPECT_TRUE(Vector3::Approximately(nudged, Vector3::one()));
    // Together with the next line this brackets the tolerance near 1: a difference of 9e-6 passes
    // and 2e-5 does not.
    EXPECT_TRUE(Vector3::Approximately(Vector3(1, 1, 1), Vector3(1, 1, 1.000009f)));
    EXPECT_FALSE(Vector3::Approximately(Vector3(1, 1, 1), Vector3(1, 1, 1.00002f)));
}

// The plain initialisations compile only while these conversions are implicit. Going up fills the
// new components with 0, so a Vector3 becomes a Vector4 with w = 0, and the cast back down drops
// w.
TEST(Vector3, ConvertsToAndFromTwoDimensions) {
    const Vector2 flat = Vector3(1, 2, 3);
    EXPECT_EQ(flat, Vector2(1, 2));
    const Vector3 lifted = Vector2(4, 5);
    EXPECT_EQ(lifted, Vector3(4, 5, 0));
    const Vector4 direction = Vector3(1, 2, 3);
    EXPECT_EQ(direction, Vector4(1, 2, 3, 0));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
}

// This is the text GoogleTest shows in failure messages, with whole numbers printed without a
// decimal point.
TEST(Vector3, PrintsReadably) {
    EXPECT_EQ(testing::PrintToString(Vector3(1, -2.5f, 3)), "(1, -2.5, 3)");
    EXPECT_EQ(testing::PrintToString(Vector2(0.5f, 4)), "(0.5, 4)");
}

}  // namespace
