/*
 * Checks that normalizing yields unit length and keeps zero at zero, and that Dot sums the
 * products: 4+6+6+4 = 20.
 */
#include "engine/math/Vector4.h"

#include <gtest/gtest.h>

namespace {

using engine::Vector4;

TEST(Vector4, NormalizedAndDot) {
    EXPECT_FLOAT_EQ(Vector4(1, 1, 1, 1).Normalized().Magnitude(), 1.0f);
    EXPECT_EQ(Vector4::zero().Normalized(), Vector4::zero());
    EXPECT_EQ(Vector4::Dot(Vector4(1, 2, 3, 4), Vector4(4, 3, 2, 1)), 20.0f);
}

}  // namespace
