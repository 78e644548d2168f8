/*
 * Checks the plane vector's angles, steps, length limits, reflection and projection with small
 * worked numbers, plus the zero and huge inputs where a plain formula would divide by zero or
 * overflow.
 */
#include "engine/math/Vector2.h"

#include <gtest/gtest.h>

#include "MathTestHelpers.h"

namespace {

using engine::Vector2;

TEST(Vector2, AngleAndMoveTowards) {
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2::up()), 90.0f, 1e-5f);
    EXPECT_NEAR(Vector2::Angle(Vector2::right(), Vector2(-1, -1)), 135.0f, 1e-4f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::up()), 0.0f);
    // The target is 5 away, so a step of 1 covers a fifth of (3, 4). A step of exactly 5 lands on
    // it.
    EXPECT_VEC2_NEAR(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 1.0f),
                     Vector2(0.6f, 0.8f), 1e-6f);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 5.0f), Vector2(3, 4));
    EXPECT_VEC2_NEAR(Vector2::ClampMagnitude(Vector2(30, 40), 5.0f), Vector2(3, 4), 1e-6f);
    // The square of 3e20 is beyond the float range, yet the direction must survive.
    EXPECT_VEC2_NEAR(Vector2(3e20f, 4e20f).Normalized(), Vector2(0.6f, 0.8f), 1e-6f);
}

TEST(Vector2, ReflectAndProject) {
    EXPECT_VEC2_NEAR(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1), 0.0f);
    // The factor is 10 / 25 = 0.4, and 0.4 * 5 = 2, so the length of the second vector cancels
    // out.
    EXPECT_VEC2_NEAR(Vector2::Project(Vector2(2, 3), Vector2(5, 0)), Vector2(2, 0), 0.0f);
    EXPECT_EQ(Vector2::Project(Vector2(2, 3), Vector2::zero()), Vector2::zero());
}

}  // namespace
