/*
 * Checks the engine's quaternion type in three ways: against turns worked out by hand, against
 * products of AngleAxis, and by feeding results back through operations that should undo or repeat
 * them. Tables of cases drive the basis-vector turns and LookRotation, while the rest are plain
 * tests with loops over angles. Angles are in degrees and the axes are left-handed, so a positive
 * yaw takes forward to right. Since q and -q stand for the same turn, several tests negate a
 * quaternion on purpose and expect the same answer. The small helpers for wrapping and comparing
 * angles serve the tests of EulerAngles.
 */
#include "engine/math/Quaternion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "MathTestHelpers.h"
#include "support/ParamName.h"

namespace {

using engine::Quaternion;
using engine::Vector3;

// One row of the turn tables: input turned by Quaternion::Euler(euler), with euler in degrees, has
// to give expected.
struct TurnCase {
    Vector3 euler;
    Vector3 input;
    Vector3 expected;
};

// GoogleTest finds this operator through the argument's namespace, so it has to stay beside
// TurnCase. Without it a failing case would be listed as raw bytes.
std::ostream& operator<<(std::ostream& out, const TurnCase& c) {
    return out << "Euler" << c.euler << " * " << c.input;
}

// Names like "X90Y0Z0_Forward": the angles, then the vector turned.
std::string TurnCaseName(const testing::TestParamInfo<TurnCase>& info) {
    using testing_support::NumberName;
    const Vector3 e = info.param.euler;
    std::string name = "X" + NumberName(e.x) + "Y" + NumberName(e.y) + "Z" + NumberName(e.z);
    // The exact comparison below works because the tables use these same constants as inputs, so
    // no rounding comes between them.
    const std::pair<Vector3, const char*> axes[] = {
        {Vector3::right(), "Right"}, {Vector3::left(), "Left"},       {Vector3::up(), "Up"},
        {Vector3::down(), "Down"},   {Vector3::forward(), "Forward"}, {Vector3::back(), "Back"}};
    for (const auto& axis : axes) {
        if (info.param.input == axis.first)
            return name + "_" + axis.second;
    }
    // GoogleTest needs unique names within a suite, and the index supplies that for a vector that
    // is not a basis vector.
    return name + "_Other" + std::to_string(info.index);
}

// Holds no state; it exists so that both tables below can run the same test body under their own
// prefixes.
class QuaternionEulerTurns : public testing::TestWithParam<TurnCase> {};

// Both tables end up here. In the one for the order of axes, (90, 90, 90) applied to right goes to
// up by Z, then to forward by X, then back to right by Y. The tolerance is needed because sines
// and cosines of 90 degrees are not exact in float.
TEST_P(QuaternionEulerTurns, MoveBasisVectorsTheLeftHandedWay) {
    const TurnCase& c = GetParam();
    EXPECT_VEC3_NEAR(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-6f);
}

// One axis at a time, to pin the sign of each turn before the combined cases rely on it. The last
// row, 450 = 360 + 90, must act like a plain 90.
INSTANTIATE_TEST_SUITE_P(SingleAxis, QuaternionEulerTurns,
                         testing::Values(TurnCase{{0, 90, 0}, Vector3::forward(), Vector3::right()},
                                         TurnCase{{0, 90, 0}, Vector3::right(), Vector3::back()},
                                         TurnCase{{0, -90, 0}, Vector3::forward(), Vector3::left()},
                                         TurnCase{{0, 180, 0}, Vector3::forward(), Vector3::back()},
                                         TurnCase{{90, 0, 0}, Vector3::forward(), Vector3::down()},
                                         TurnCase{{90, 0, 0}, Vector3::up(), Vector3::forward()},
                                         TurnCase{{0, 0, 90}, Vector3::right(), Vector3::up()},
                                         TurnCase{{0, 0, 90}, Vector3::up(), Vector3::left()},
                                         TurnCase{
                                             {0, 450, 0}, Vector3::forward(), Vector3::right()}),
                         TurnCaseName);

// Each case gives a different answer if the axes are applied in another order.
INSTANTIATE_TEST_SUITE_P(
    ZThenXThenY, QuaternionEulerTurns,
    testing::Values(TurnCase{{90, 90, 0}, Vector3::up(), Vector3::right()},
                    TurnCase{{90, 0, 90}, Vector3::right(), Vector3::forward()},
                    TurnCase{{0, 90, 90}, Vector3::right(), Vector3::up()},
                    TurnCase{{90, 90, 90}, Vector3::right(), Vector3::right()}),
    TurnCaseName);

// The rightmost factor acts first, so the product rolls about Z, then pitches about X, then yaws
// about Y. The 4 * 3 * 3 = 36 combinations include negative angles and the pitch of 90 where yaw
// and roll merge.
TEST(Quaternion, EulerIsYawTimesPitchTimesRoll) {
    for (float x : {-75.0f, 0.0f, 30.0f, 90.0f}) {
        for (float y : {0.0f, 45.0f, 200.0f}) {
            for (float z : {-10.0f, 0.0f, 120.0f}) {
                const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) *
                                            Quaternion::AngleAxis(x, Vector3::right()) *
                                            Quaternion::AngleAxis(z, Vector3::forward());
                EXPECT_SAME_ROTATION(Quaternion::Euler(x, y, z), composed, 1e-6f)
                    << x << ", " << y << ", " << z;
            }
        }
    }
}

// Brings an angle into one positive turn. fmod keeps the sign of its input, so -90 stays -90 and
// needs the added 360 to become 270, while 450 gives 90 directly. A tiny negative such as -1e-6
// rounds to 360 itself, which CircularDistance still counts as next to 0.
float Wrap360(float degrees) {
    const float r = std::fmod(degrees, 360.0f);
    return r < 0.0f ? r + 360.0f : r;
}

// Angles on a circle: 359.9999 and 0 are neighbours.
float CircularDistance(float a, float b) {
    const float d = std::abs(Wrap360(a) - Wrap360(b));
    // The way round is never longer than half a circle: 350 and 10 differ by 340, so the answer is
    // 360 - 340 = 20.
    return d > 180.0f ? 360.0f - d : d;
}

// A round trip over 9 * 11 * 11 = 1089 triples: angles to quaternion, back to angles, and to a
// quaternion again. Comparing the rotations works everywhere, even where the angles themselves are
// not unique.
TEST(Quaternion, EulerAnglesRebuildTheRotationOverAGrid) {
    // The values crowd around -90 and 90 because there yaw and roll become hard to tell apart, and
    // a small float error in the quaternion can move them a lot.
    const std::vector<float> pitches = {-90, -89.9f, -60, -1, 0, 0.001f, 45, 89.99f, 90};
    // 330 and -30 are the same turn written twice, so the result must not depend on which form was
    // given.
    const std::vector<float> others = {0, 1, 45, 90, 135, 180, 225, 270, 330, 359.5f, -30};
    for (float x : pitches) {
        for (float y : others) {
            for (float z : others) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.EulerAngles();
                SCOPED_TRACE(testing::Message()
                             << "Euler(" << x << ", " << y << ", " << z << ") -> " << e);
                for (int i = 0; i < 3; ++i) {
                    // The range is half open: 0 is allowed but 360 is not, so each direction has
                    // one spelling.
                    EXPECT_GE(e[i], 0.0f);
                    EXPECT_LT(e[i], 360.0f);
                }
                EXPECT_SAME_ROTATION(Quaternion::Euler(e), q, 2e-6f);
                // Away from the poles the angles themselves come back.
                if (std::abs(x) < 89.0f) {
                    // Distances on the circle are needed because negative inputs come back
                    // wrapped: a pitch of -60 reads as 300.
                    EXPECT_LT(CircularDistance(e.x, x), 1e-3f);
                    EXPECT_LT(CircularDistance(e.y, y), 1e-3f);
                    EXPECT_LT(CircularDistance(e.z, z), 1e-3f);
                }
            }
        }
    }
}

TEST(Quaternion, EulerAnglesAtThePolesPutTheWholeTurnInY) {
    // Pitched straight down (or up), yaw and roll turn about the same world axis, so only
    // y - z (or y + z) is defined; float noise must not split it into arbitrary parts.
    for (float pitch : {90.0f, -90.0f}) {
        for (float y : {0.0f, 30.0f, 47.0f, 200.0f}) {
            for (float z : {0.0f, 20.0f, 77.0f, 310.0f}) {
                // For pitch 90, y = 30 and z = 20 leave 10 in Y. With y = 0 and z = 310 the value
                // is -310, which CircularDistance treats as 50. For pitch -90 the angles add up,
                // so 200 and 310 give 510, the same as 150.
                const float expectedY = pitch > 0.0f ? y - z : y + z;
                const Quaternion fromEuler = Quaternion::Euler(pitch, y, z);
                // The same turn built by multiplication carries different rounding errors than the
                // one from Euler, so the pole has to be recognised from a slightly noisy
                // quaternion as well.
                const Quaternion composed = Quaternion::AngleAxis(y, Vector3::up()) *
                                            Quaternion::AngleAxis(pitch, Vector3::right()) *
                                            Quaternion::AngleAxis(z, Vector3::forward());
                for (const Quaternion& q : {fromEuler, composed}) {
                    const Vector3 e = q.EulerAngles();
                    SCOPED_TRACE(testing::Message()
                                 << "Euler(" << pitch << ", " << y << ", " << z << ") -> " << e);
                    EXPECT_NEAR(e.x, Wrap360(pitch), 1e-4f);
                    EXPECT_LT(CircularDistance(e.y, expectedY), 1e-4f);
                    // Exact on purpose: at a pole z must be set to zero, not merely come out
                    // small.
                    EXPECT_EQ(e.z, 0.0f);
                }
            }
        }
    }
}

TEST(Quaternion, EulerAnglesPicksThePrincipalTriple) {
    // Pitch beyond 90 is the same turn as yaw and roll by 180 with a smaller pitch.
    const Vector3 e = Quaternion::Euler(120, 0, 0).EulerAngles();
    EXPECT_NEAR(e.x, 60.0f, 1e-4f);
    EXPECT_NEAR(e.y, 180.0f, 1e-4f);
    EXPECT_NEAR(e.z, 180.0f, 1e-4f);
}

TEST(Quaternion, EulerAnglesHasNoNegativeZeroOr360) {
    const Vector3 identity = Quaternion::Identity().EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(identity[i], 0.0f);
        // -0.0f == 0.0f is true, so the equality above cannot notice a negative zero; only the
        // sign bit can.
        EXPECT_FALSE(std::signbit(identity[i]));
    }
    // Adding 360 to -1e-6 in float gives exactly 360, because neighbouring floats there are about
    // 3e-5 apart. A plain wrap of negative angles would therefore break the half-open range.
    const Vector3 tiny = Quaternion::Euler(-1e-6f, -1e-6f, -1e-6f).EulerAngles();
    for (int i = 0; i < 3; ++i) {
        EXPECT_LT(tiny[i], 360.0f);
    }
    // The jar tilts with Euler(angle, 90, 0); its yaw must read back as 90.
    EXPECT_NEAR(Quaternion::Euler(-35, 90, 0).EulerAngles().y, 90.0f, 1e-4f);
}

// An axis of length 5 must turn like a unit axis, and a zero axis, which has no direction, must
// give the identity. The last check takes the root of the quaternion's dot product with itself,
// which is its length.
TEST(Quaternion, AngleAxisNormalisesTheAxis) {
    EXPECT_VEC3_NEAR(Quaternion::AngleAxis(90, Vector3(0, 5, 0)) * Vector3::forward(),
                     Vector3::right(), 1e-6f);
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::Identity());
    EXPECT_FLOAT_EQ(std::sqrt(Quaternion::Dot(Quaternion::AngleAxis(33, Vector3(1, 2, 3)),
                                              Quaternion::AngleAxis(33, Vector3(1, 2, 3)))),
                    1.0f);
}

// A view direction and a wanted up, neither of which has to be unit length. The name becomes the
// end of the test's name, so it must be unique and made of letters, digits or underscores.
struct LookCase {
    const char* name;
    Vector3 forward;
    Vector3 up;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c) {
    return out << "forward " << c.forward << " up " << c.up;
}

class QuaternionLookRotation : public testing::TestWithParam<LookCase> {};

// Checks the turned basis vectors, not the quaternion's components, so the test does not care
// which of q and -q is returned.
TEST_P(QuaternionLookRotation, PointsForwardAndKeepsUpInThePlane) {
    const LookCase& c = GetParam();
    const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
    const Vector3 forward = q * Vector3::forward();
    const Vector3 up = q * Vector3::up();
    EXPECT_VEC3_NEAR(forward, c.forward.Normalized(), 1e-6f);
    EXPECT_NEAR(Vector3::Dot(forward, up), 0.0f, 1e-6f);
    EXPECT_FLOAT_EQ(up.Magnitude(), 1.0f);
    // Up cross forward points right in these left-handed axes. It shrinks to zero when the two are
    // parallel, as in AlongUp, and then no sideways direction exists to test against. SteeplyDown
    // still gives a length of 0.1, so it gets the full checks.
    const Vector3 side = Vector3::Cross(c.up, c.forward);
    if (side.Magnitude() > 1e-3f) {
        // The rotated up leans towards the wanted up, with no sideways part.
        EXPECT_GT(Vector3::Dot(up, c.up), 0.0f);
        EXPECT_NEAR(Vector3::Dot(up, side.Normalized()), 0.0f, 1e-6f);
        // Right stays on the right: the result is a rotation, not a mirror.
        EXPECT_GT(Vector3::Dot(q * Vector3::right(), side), 0.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Values, QuaternionLookRotation,
    testing::Values(LookCase{"Forward", Vector3::forward(), Vector3::up()},
                    LookCase{"Right", Vector3::right(), Vector3::up()},
                    LookCase{"Back", Vector3::back(), Vector3::up()},
                    LookCase{"Diagonal", Vector3(1, 1, 1), Vector3::up()},
                    LookCase{"SteeplyDown", Vector3(0, -3, 0.1f), Vector3::up()},
                    LookCase{"LeaningUp", Vector3::forward(), Vector3(1, 1, 0)},
                    // Looking straight along the up vector still faces the right way.
                    LookCase{"AlongUp", Vector3::up(), Vector3::up()},
                    LookCase{"AgainstUp", Vector3::down(), Vector3::up()},
                    LookCase{"BackWithForwardUp", Vector3::back(), Vector3::forward()}),
    [](const auto& info) { return info.param.name; });

// A zero direction cannot be looked along, so the fallback is compared exactly, with no tolerance.
TEST(Quaternion, LookRotationOfNothingIsIdentity) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::Identity());
}

TEST(Quaternion, FromToRotationTurnsOneDirectionIntoAnother) {
    // The 36 ordered pairs include each direction with itself and exact opposites such as right
    // and left. For opposites the cross product is zero, so the turn axis cannot come from it and
    // any perpendicular one will do.
    const Vector3 directions[] = {Vector3::right(),    Vector3::left(), Vector3(1, 2, 3),
                                  Vector3(-1, -2, -3), Vector3::up(),   Vector3::back()};
    for (const Vector3 from : directions) {
        for (const Vector3 to : directions) {
            EXPECT_VEC3_NEAR(Quaternion::FromToRotation(from, to) * from.Normalized(),
                             to.Normalized(), 1e-6f)
                << from << " -> " << to;
        }
    }
}

TEST(Quaternion, InverseUndoesAlsoForScaledQuaternions) {
    const Quaternion q = Quaternion::Euler(10, 70, -40);
    const Vector3 v(1, 2, 3);
    EXPECT_VEC3_NEAR(Quaternion::Inverse(q) * (q * v), v, 1e-5f);
    // Three times the components means a squared length of 9. A mere conjugate would leave
    // product.w at 9, so the inverse has to divide by that squared length.
    const Quaternion scaled{q.x * 3, q.y * 3, q.z * 3, q.w * 3};
    const Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_SAME_ROTATION(product, Quaternion::Identity(), 1e-6f);
    // The identity can also be written with w = -1; this pins the positive form.
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
}

TEST(Quaternion, ComposesRightToLeft) {
    const Quaternion yaw = Quaternion::Euler(0, 90, 0);
    const Quaternion pitch = Quaternion::Euler(90, 0, 0);
    const Vector3 v(1, 2, 3);
    EXPECT_VEC3_NEAR((yaw * pitch) * v, yaw * (pitch * v), 1e-5f);
    // Pitch first: forward goes down, and yaw leaves it there.
    EXPECT_VEC3_NEAR((yaw * pitch) * Vector3::forward(), Vector3::down(), 1e-6f);
    // Yaw first: forward goes to right, which is the pitch axis, so the pitch leaves it there. The
    // two orders differ, which shows that the product does not commute.
    EXPECT_VEC3_NEAR((pitch * yaw) * Vector3::forward(), Vector3::right(), 1e-6f);
}

TEST(Quaternion, AngleIsAccurateForSmallTurnsAndIgnoresSign) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 50, 0)), 40.0f,
                1e-4f);
    const Quaternion q = Quaternion::Euler(20, 30, 40);
    // Negating all four components does not change the turn, so the angle must be exactly zero and
    // not 360.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion{-q.x, -q.y, -q.z, -q.w}), 0.0f);
    // A dot product of 1 - 4e-9 rounds to 1 in float; an acos-based angle would read 0.
    EXPECT_NEAR(
        Quaternion::Angle(Quaternion::Identity(), Quaternion::AngleAxis(0.01f, Vector3::up())),
        0.01f, 1e-5f);
    // A turn of 270 is measured the short way round, as 90.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Identity(), Quaternion::Euler(0, 270, 0)), 90.0f,
                1e-4f);
}

TEST(Quaternion, SlerpTurnsAtAConstantRateTheShortWay) {
    const Quaternion a = Quaternion::Euler(0, 0, 0);
    const Quaternion b = Quaternion::Euler(0, 120, 0);
    // The same rotation as b with the opposite sign. Blending towards it without flipping the sign
    // would go the long way, through 240 degrees instead of 120.
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    // 0.125 is exact in binary, so t adds up without error and the loop does reach 1.
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        const Quaternion s = Quaternion::Slerp(a, b, t);
        EXPECT_NEAR(Quaternion::Angle(a, s), 120.0f * t, 1e-3f) << t;
        EXPECT_SAME_ROTATION(Quaternion::Slerp(a, negatedB, t), s, 1e-6f) << t;
    }
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 60, 0), 1e-6f);
    // Slerp clamps t, so 2 stops at b, while the unclamped form carries on: 1.5 * 120 = 180.
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, b, 2.0f), b, 1e-6f);
    EXPECT_SAME_ROTATION(Quaternion::SlerpUnclamped(a, b, 1.5f), Quaternion::Euler(0, 180, 0),
                         1e-5f);
    // Nearly equal inputs must not divide by a vanishing sine.
    const Quaternion c = Quaternion::AngleAxis(1e-4f, Vector3::up());
    EXPECT_SAME_ROTATION(Quaternion::Slerp(a, c, 0.5f), Quaternion::AngleAxis(5e-5f, Vector3::up()),
                         1e-7f);
}

TEST(Quaternion, LerpStaysUnitAndTakesTheShortWay) {
    const Quaternion a = Quaternion::Euler(0, 10, 0);
    const Quaternion b = Quaternion::Euler(0, 100, 0);
    const Quaternion negatedB{-b.x, -b.y, -b.z, -b.w};
    // Halfway between 10 and 100 is 55. The plain average of these two unit quaternions has a
    // length of only about 0.92, so the result must be normalised again.
    const Quaternion m = Quaternion::Lerp(a, negatedB, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(m, m), 1.0f, 1e-6f);
    EXPECT_SAME_ROTATION(m, Quaternion::Euler(0, 55, 0), 1e-5f);
    EXPECT_SAME_ROTATION(Quaternion::Lerp(a, b, 7.0f), b, 1e-6f);
}

TEST(Quaternion, RotateTowardsStepsWithoutOvershooting) {
    const Quaternion target = Quaternion::Euler(0, 95, 0);
    Quaternion current = Quaternion::Identity();
    float remaining = Quaternion::Angle(current, target);
    int steps = 0;
    // The loop ends on exact equality, so the last step has to land on the target itself. The
    // limit of 50 keeps a failure from looping forever.
    while (current != target && steps < 50) {
        current = Quaternion::RotateTowards(current, target, 10.0f);
        const float now = Quaternion::Angle(current, target);
        ASSERT_LT(now, remaining);
        // Each step covers 10 degrees except the last, which covers what is left. For 95 degrees
        // that is nine full steps and one of 5, ten in all.
        ASSERT_NEAR(remaining - now, now == 0.0f ? remaining : 10.0f, 1e-3f);
        remaining = now;
        ++steps;
    }
    EXPECT_EQ(current, target);
    EXPECT_EQ(steps, 10);
}

TEST(Quaternion, NormalizedFallsBackToIdentity) {
    // Zero length has no direction to keep, so the result is the identity and not a division by
    // zero. Below, (0, 3, 0, 4) has length 5, giving 3 / 5 and 4 / 5.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
    const Quaternion n = Quaternion(0, 3, 0, 4).Normalized();
    EXPECT_FLOAT_EQ(n.y, 0.6f);
    EXPECT_FLOAT_EQ(n.w, 0.8f);
}

}  // namespace
