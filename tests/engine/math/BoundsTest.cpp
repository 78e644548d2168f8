/*
 * Exercises the axis-aligned box: how centre, extents, size and corners relate, how a box grows,
 * and how it answers containment, overlap and distance queries. The inputs are mostly small whole
 * numbers and halves, which floats hold exactly, so most results are compared with plain equality.
 * Faces count as part of the box throughout, for points as well as for touching boxes.
 */
#include "engine/math/Bounds.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "MathTestHelpers.h"

namespace {

using engine::Bounds;
using engine::Vector3;

TEST(Bounds, SizeMinAndMaxFollowCentreAndExtents) {
    const Bounds b(Vector3(1, 2, 3), Vector3(4, 6, 8));
    // The constructor takes the full size but the box keeps half of it: size 4 on x gives extent
    // 2, so x runs from 1 - 2 = -1 to 1 + 2 = 3.
    EXPECT_EQ(b.extents, Vector3(2, 3, 4));
    EXPECT_EQ(b.size(), Vector3(4, 6, 8));
    EXPECT_EQ(b.min(), Vector3(-1, -1, -1));
    EXPECT_EQ(b.max(), Vector3(3, 5, 7));
    Bounds c;
    c.SetMinMax(Vector3(-1, -1, -1), Vector3(3, 5, 7));
    EXPECT_EQ(c, b);
}

TEST(Bounds, EncapsulateGrowsOnlyAsFarAsNeeded) {
    Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    b.Encapsulate(Vector3(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(b, Bounds(Vector3::zero(), Vector3(2, 2, 2)));
    // Only the sides that fall short move: x max goes from 1 to 3 and y min from -1 to -2, while z
    // stays at -1 to 1.
    b.Encapsulate(Vector3(3, -2, 0));
    EXPECT_EQ(b.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(b.max(), Vector3(3, 1, 1));
    // Starting from a point box, a fold over points gives their bounding box.
    Bounds fold(Vector3(5, 5, 5), Vector3::zero());
    // The starting point (5, 5, 5) counts as a member of the box; it lies within the span of these
    // three points, so it does not widen the result.
    for (const Vector3 p : {Vector3(1, 9, 5), Vector3(7, 2, 3), Vector3(4, 4, 8)}) {
        fold.Encapsulate(p);
    }
    EXPECT_EQ(fold.min(), Vector3(1, 2, 3));
    EXPECT_EQ(fold.max(), Vector3(7, 9, 8));
}

TEST(Bounds, EncapsulateAnotherBox) {
    Bounds a(Vector3::zero(), Vector3(2, 2, 2));
    a.Encapsulate(Bounds(Vector3(5, 0, 0), Vector3(2, 4, 2)));
    EXPECT_EQ(a.min(), Vector3(-1, -2, -1));
    EXPECT_EQ(a.max(), Vector3(6, 2, 1));
    Bounds inner(Vector3::zero(), Vector3(10, 10, 10));
    inner.Encapsulate(Bounds(Vector3::one(), Vector3::one()));
    EXPECT_EQ(inner, Bounds(Vector3::zero(), Vector3(10, 10, 10)));
}

TEST(Bounds, ContainsIncludesTheFaces) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    EXPECT_TRUE(b.Contains(Vector3::zero()));
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(-1, 0, 0.5f)));
    EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));
    EXPECT_FALSE(b.Contains(Vector3(0, 0, -1.001f)));
}

TEST(Bounds, IntersectsNeedsOverlapOnEveryAxis) {
    const Bounds b(Vector3::zero(), Vector3(2, 2, 2));
    // The second box spans 1 to 2 on each axis, so the two share just the corner (1, 1, 1).
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(1.5f, 1.5f, 1.5f), Vector3::one())));
    for (int axis = 0; axis < 3; ++axis) {
        for (float side : {-2.0f, 2.0f}) {
            Vector3 touching = Vector3::zero();
            touching[axis] = side;
            EXPECT_TRUE(b.Intersects(Bounds(touching, Vector3(2, 2, 2))))
                << "touching faces along " << axis;
            EXPECT_TRUE(Bounds(touching, Vector3(2, 2, 2)).Intersects(b));
        }
    }
    EXPECT_TRUE(b.Intersects(Bounds(Vector3::zero(), Vector3(0.1f, 0.1f, 0.1f)))) << "inside";
    for (int axis = 0; axis < 3; ++axis) {
        Vector3 apart = Vector3::zero();
        // The other box starts at 2.5 - 1 = 1.5, leaving a gap of 0.5 on this axis while the other
        // two overlap fully.
        apart[axis] = 2.5f;
        EXPECT_FALSE(b.Intersects(Bounds(apart, Vector3(2, 2, 2)))) << "apart along " << axis;
        EXPECT_FALSE(Bounds(apart, Vector3(2, 2, 2)).Intersects(b));
    }
}

TEST(Bounds, ClosestPointClampsToTheBox) {
    const Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));
    EXPECT_EQ(b.ClosestPoint(Vector3(1.5f, 0.5f, 1)), Vector3(1.5f, 0.5f, 1));
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 1, 1)), Vector3(2, 1, 1));
    EXPECT_EQ(b.ClosestPoint(Vector3(-3, 7, 0.5f)), Vector3(0, 2, 0.5f));
    // The nearest point is (2, 1, 1), so the squared distance is (5 - 2)^2 = 9.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(5, 1, 1)), 9.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(1, 1, 1)), 0.0f);
}

TEST(Bounds, ExpandGrowsTheSize) {
    Bounds b(Vector3(1, 1, 1), Vector3(2, 2, 2));
    // The amount is added to the whole size, not to each side: 2 + 1 = 3, so each face moves out
    // by 0.5.
    b.Expand(1.0f);
    EXPECT_EQ(b.size(), Vector3(3, 3, 3));
    EXPECT_EQ(b.center, Vector3(1, 1, 1));
    b.Expand(Vector3(1, 0, -1));
    EXPECT_EQ(b.size(), Vector3(4, 3, 2));
}

}  // namespace
