/*
 * Tests a rectangle stored as a corner plus a size: its derived edges, the setters that move them,
 * and the point and overlap queries. The shared rule is that minimum edges belong to the rectangle
 * and maximum edges do not, so rectangles that only touch do not overlap.
 */
#include "engine/math/Rect.h"

#include <gtest/gtest.h>

#include <ostream>

#include "engine/math/Vector3.h"
#include "support/ParamName.h"

namespace {

using engine::Rect;
using engine::Vector2;

// Position (1, 2) and size (4, 6) put the far edges at 1 + 4 = 5 and 2 + 6 = 8, and the centre at
// (3, 5). MinMaxRect takes those edges instead of a size.
TEST(Rect, EdgesAndCentre) {
    const Rect r(1, 2, 4, 6);
    EXPECT_EQ(r.xMin(), 1.0f);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);
    EXPECT_EQ(Rect(Vector2(1, 2), Vector2(4, 6)), r);
}

TEST(Rect, MovingAnEdgeKeepsTheOpposite) {
    Rect r(1, 2, 4, 6);
    // The left edge moves from 1 to 0 while the right one stays at 5, so the width grows from 4 to
    // 5.
    r.SetXMin(0);
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.width, 5.0f);
    r.SetYMax(10);
    EXPECT_EQ(r.yMin(), 2.0f);
    EXPECT_EQ(r.height, 8.0f);
    // Setting the centre shifts the whole rectangle; the size left by the two edge moves, 5 by 8,
    // must survive.
    r.SetCenter(Vector2::zero());
    EXPECT_EQ(r.center(), Vector2::zero());
    EXPECT_EQ(r.size(), Vector2(5, 8));
}

struct ContainsCase {
    Vector2 point;
    bool inside;
};

std::ostream& operator<<(std::ostream& out, const ContainsCase& c) {
    return out << c.point;
}

class RectContains : public testing::TestWithParam<ContainsCase> {};

// Against a 2 by 1 rectangle at the origin, the corner (0, 0) is inside, while points at x = 2 or
// y = 1 are not. Neighbours that share an edge therefore never both claim a point on it.
TEST_P(RectContains, IncludesMinimumEdgesOnly) {
    const Rect r(0, 0, 2, 1);
    EXPECT_EQ(r.Contains(GetParam().point), GetParam().inside) << GetParam().point;
}

INSTANTIATE_TEST_SUITE_P(Values, RectContains,
                         testing::Values(ContainsCase{{1, 0.5f}, true}, ContainsCase{{0, 0}, true},
                                         ContainsCase{{0, 0.999f}, true},
                                         ContainsCase{{2, 0.5f}, false},
                                         ContainsCase{{1, 1}, false},
                                         ContainsCase{{-0.001f, 0.5f}, false},
                                         ContainsCase{{1, -0.5f}, false}),
                         [](const testing::TestParamInfo<ContainsCase>& info) {
                             return "X" + testing_support::NumberName(info.param.point.x) + "_Y" +
                                    testing_support::NumberName(info.param.point.y);
                         });

TEST(Rect, ContainsTakesA3DPointWithoutZ) {
    EXPECT_TRUE(Rect(0, 0, 1, 1).Contains(engine::Vector3(0.5f, 0.5f, 99)));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    const Rect r(0, 0, 2, 2);
    EXPECT_TRUE(r.Overlaps(Rect(1, 1, 2, 2)));
    EXPECT_TRUE(r.Overlaps(Rect(0.5f, 0.5f, 0.5f, 0.5f)));
    // Asked both ways round because a small rectangle fully inside a large one must count as
    // overlapping from either side.
    EXPECT_TRUE(Rect(0.5f, 0.5f, 0.5f, 0.5f).Overlaps(r));
    EXPECT_FALSE(r.Overlaps(Rect(2, 0, 2, 2))) << "shared edge";
    // This one spans y from -3 to -1, so there is a gap below r even though the x ranges match.
    EXPECT_FALSE(r.Overlaps(Rect(0, -3, 2, 2)));
}

}  // namespace
