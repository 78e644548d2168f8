#include "base/tools/Triangulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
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

// Ear clipping as first written: every uncut point is tested for every ear tried.
Indices EveryPointEarClipping(const std::vector<Vector2>& p) {
    auto cross = [](Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; };
    const int n = static_cast<int>(p.size());
    Indices result;
    if (n < 3)
        return result;
    float twice = 0;
    for (int i = 0; i < n; ++i) {
        const Vector2 a = p[static_cast<size_t>((i + n - 1) % n)], b = p[static_cast<size_t>(i)];
        twice += a.x * b.y - b.x * a.y;
    }
    std::vector<int> V(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        V[static_cast<size_t>(i)] = twice * 0.5f > 0 ? i : n - 1 - i;
    int nv = n, budget = 2 * nv, v = nv - 1;
    while (nv > 2) {
        if (budget-- <= 0)
            return result;
        const int u = v >= nv ? 0 : v;
        v = u + 1 >= nv ? 0 : u + 1;
        const int w = v + 1 >= nv ? 0 : v + 1;
        const Vector2 A = p[static_cast<size_t>(V[static_cast<size_t>(u)])];
        const Vector2 B = p[static_cast<size_t>(V[static_cast<size_t>(v)])];
        const Vector2 C = p[static_cast<size_t>(V[static_cast<size_t>(w)])];
        bool ear = cross(B - A, C - A) >= std::numeric_limits<float>::denorm_min();
        for (int q = 0; ear && q < nv; ++q) {
            const Vector2 P = p[static_cast<size_t>(V[static_cast<size_t>(q)])];
            ear =
                q == u || q == v || q == w ||
                !(cross(C - B, P - B) >= 0 && cross(A - C, P - C) >= 0 && cross(B - A, P - A) >= 0);
        }
        if (!ear)
            continue;
        for (int at : {u, v, w})
            result.push_back(V[static_cast<size_t>(at)]);
        V.erase(V.begin() + v);
        --nv;
        budget = 2 * nv;
    }
    std::reverse(result.begin(), result.end());
    return result;
}

// Outlines of every kind the grid could get wrong: stars (concave), points snapped to a coarse
// lattice (repeats, collinear runs, points on ear edges), either winding, tangles, a line, and
// points at infinity or not numbers at all.
TEST(TriangulatorShapeTest, CutsTheSameEarsAsTestingEveryPoint) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int round = 0; round < 600; ++round) {
        const int n = 3 + static_cast<int>(unit(random) * (round % 3 == 0 ? 400 : 40));
        std::vector<Vector2> points;
        for (int i = 0; i < n; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(n);
            const float radius = 0.3f + unit(random);
            Vector2 point(radius * std::cos(angle), radius * std::sin(angle));
            switch (round % 6) {
                case 1:  // snapped
                    point = {std::round(point.x * 4) / 4, std::round(point.y * 4) / 4};
                    break;
                case 2:  // tangled
                    point = {unit(random), unit(random)};
                    break;
                case 3:  // a line
                    point = {unit(random), 0.5f};
                    break;
                case 4:  // one point past all bounds
                    if (i == n / 2)
                        point = {round % 12 == 4 ? INFINITY : NAN, 0.0f};
                    break;
                default:
                    break;
            }
            points.push_back(point);
        }
        if (round % 2)
            std::reverse(points.begin(), points.end());
        ASSERT_EQ(Triangulator(points).Triangulate(), EveryPointEarClipping(points))
            << "round " << round << ", " << n << " points";
    }
}

TEST(TriangulatorShapeTest, KeepsItsOwnCopyOfThePoints) {
    std::vector<Vector2> points{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Triangulator triangulator(points);
    points.clear();
    EXPECT_EQ(triangulator.Triangulate(), (Indices{3, 2, 1, 1, 0, 3}));
}

}  // namespace
