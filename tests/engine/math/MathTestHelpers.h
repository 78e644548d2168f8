/*
 * Supplies tolerance-based comparisons for vectors and rotations, wrapped in macros that the math
 * tests use like built-in expectations. Each macro hands its arguments to GoogleTest, which calls
 * the matching function with the source text of the arguments followed by their values. The
 * function returns success or a message showing both. They are inline so that several test files
 * can include the header without clashing definitions.
 */
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace math_test {

inline testing::AssertionResult Vector3Near(const char* actualText, const char* expectedText,
                                            const char*, engine::Vector3 actual,
                                            engine::Vector3 expected, float tolerance) {
    // The tolerance applies to each component, not to the distance: a difference of (0.1, 0.1,
    // 0.1) passes at 0.125 although its length is about 0.17. A NaN component makes its comparison
    // false and so fails the check.
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance &&
        std::abs(actual.z - expected.z) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actualText << " is " << actual << ", expected " << expectedText << " = " << expected
           << " within " << tolerance;
}

inline testing::AssertionResult Vector2Near(const char* actualText, const char* expectedText,
                                            const char*, engine::Vector2 actual,
                                            engine::Vector2 expected, float tolerance) {
    // Same per-component rule as Vector3Near, so NaN fails here too.
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << actualText << " is " << actual << ", expected " << expectedText << " = " << expected
           << " within " << tolerance;
}

// Two quaternions turn alike when they move every basis vector to the same place; this does
// not lean on Quaternion::Angle, which is itself under test.
inline testing::AssertionResult SameRotation(const char* actualText, const char* expectedText,
                                             const char*, engine::Quaternion actual,
                                             engine::Quaternion expected, float tolerance) {
    using engine::Vector3;
    for (const Vector3 axis : {Vector3::right(), Vector3::up(), Vector3::forward()}) {
        // Comparing turned vectors rather than components lets q and -q count as equal, since both
        // describe the same rotation.
        const Vector3 a = actual * axis;
        const Vector3 e = expected * axis;
        // The tolerance is the distance between the two turned unit vectors, which for small
        // errors is close to the angle between them in radians.
        if ((a - e).Magnitude() > tolerance) {
            return testing::AssertionFailure()
                   << actualText << " = " << actual << " and " << expectedText << " = " << expected
                   << " turn " << axis << " to " << a << " and " << e;
        }
    }
    return testing::AssertionSuccess();
}

}  // namespace math_test

// EXPECT_PRED_FORMAT3 fixes the signature: three argument texts, then three values. The text of
// the tolerance goes unused, hence the unnamed parameter.
#define EXPECT_VEC3_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(math_test::Vector3Near, actual, expected, tolerance)
#define EXPECT_VEC2_NEAR(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(math_test::Vector2Near, actual, expected, tolerance)
#define EXPECT_SAME_ROTATION(actual, expected, tolerance) \
    EXPECT_PRED_FORMAT3(math_test::SameRotation, actual, expected, tolerance)
