#include "base/tools/Triangulator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using BaseModule::Tools::Triangulator;
using engine::Vector2;
using Indices = std::vector<int32_t>;

namespace {

struct TriangulateCase {
    const char* name;
    std::vector<Vector2> points;
    Indices expected;
};

class TriangulatorTest : public testing::TestWithParam<TriangulateCase> {};

TEST_P(TriangulatorTest, GivesTheIndicesInTheirExactOrder) {
    EXPECT_EQ(Triangulator(GetParam().points).Triangulate(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Polygons, TriangulatorTest,
    testing::Values(
        TriangulateCase{"none", {}, {}}, TriangulateCase{"one", {{1, 1}}, {}},
        TriangulateCase{"two", {{0, 0}, {1, 0}}, {}},
        // Nothing is an ear; the budget of 6 attempts runs out.
        TriangulateCase{"collinear", {{0, 0}, {1, 0}, {2, 0}}, {}},
        TriangulateCase{"repeated", {{1, 1}, {1, 1}, {1, 1}}, {}},
        TriangulateCase{"triangle", {{0, 0}, {1, 0}, {0, 1}}, {1, 0, 2}},
        TriangulateCase{"triangleClockwise", {{0, 0}, {0, 1}, {1, 0}}, {1, 2, 0}},
        TriangulateCase{"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {3, 2, 1, 1, 0, 3}},
        TriangulateCase{"squareClockwise", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 2, 2, 3, 0}},
        // A point in the middle of the base leaves the other corners to be cut.
        TriangulateCase{"pointOnEdge", {{0, 0}, {1, 0}, {2, 0}, {1, 1}}, {3, 2, 1, 1, 0, 3}},
        // The notch corner (1, 1) lies on the edge of the first two candidate ears and blocks
        // both; counted as outside, the first candidate would have been cut at once.
        TriangulateCase{"notchOnEarEdges",
                        {{0, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}},
                        {3, 1, 0, 0, 4, 3, 3, 2, 1}},
        // Self-intersecting: one ear is cut, then the budget runs out; the partial result
        // stays counter-clockwise and unreversed.
        TriangulateCase{"bowTie", {{0, 0}, {2, 2}, {2, 0}, {0, 2}}, {3, 2, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

float TwiceArea(const std::vector<Vector2>& p, const Indices& t, size_t i) {
    const Vector2 a = p[static_cast<size_t>(t[i])], b = p[static_cast<size_t>(t[i + 1])],
                  c = p[static_cast<size_t>(t[i + 2])];
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

TEST(TriangulatorShapeTest, CompleteResultCoversAConcaveOutlineWithClockwiseTriangles) {
    // An arrow head with a deep notch, given counter-clockwise.
    const std::vector<Vector2> points{{0, 0}, {4, 2}, {0, 4}, {1, 2}};
    const Indices indices = Triangulator(points).Triangulate();
    ASSERT_EQ(indices.size(), 6u);
    float area = 0;
    for (size_t i = 0; i < indices.size(); i += 3) {
        EXPECT_LT(TwiceArea(points, indices, i), 0.0f);
        area -= TwiceArea(points, indices, i);
    }
    EXPECT_FLOAT_EQ(area, 2.0f * 6.0f);
}

TEST(TriangulatorShapeTest, KeepsItsOwnCopyOfThePoints) {
    std::vector<Vector2> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Triangulator triangulator(points);
    points.clear();
    EXPECT_EQ(triangulator.Triangulate(), (Indices{3, 2, 1, 1, 0, 3}));
}

}  // namespace
