/*
 * Splits outlines into convex pieces and checks the result by its properties, not by exact
 * corners, so the algorithm may choose other cuts. The table-driven test runs named outlines in
 * both windings against limits on corners and pieces, while two edge tests cover near-duplicate
 * points and outlines without area.
 */
#include "engine/physics2d/ConvexDecomposer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/Mathf.h"

using engine::ConvexDecomposer;
using engine::Vector2;
using Path = std::vector<Vector2>;

namespace {

// The cross product of the edges meeting at each corner must be strictly positive. Zero also
// fails, so a leftover point in the middle of a straight edge counts as an error.
bool IsConvexCounterClockwise(const Path& piece) {
    for (size_t i = 0, n = piece.size(); i < n; ++i) {
        const Vector2 a = piece[(i + n - 1) % n], b = piece[i], c = piece[(i + 1) % n];
        if ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x) <= 0)
            return false;
    }
    return true;
}

struct DecomposeCase {
    const char* name;
    Path outline;
    int maxCorners;
    size_t maxPieces;
};

class ConvexDecomposerTest : public testing::TestWithParam<DecomposeCase> {};

TEST_P(ConvexDecomposerTest, PiecesAreConvexSmallAndCoverTheOutline) {
    const DecomposeCase& c = GetParam();
    const auto pieces = ConvexDecomposer::Decompose(c.outline, c.maxCorners, 0.005f);
    ASSERT_FALSE(pieces.empty());
    EXPECT_LE(pieces.size(), c.maxPieces);
    double area = 0;
    for (const Path& piece : pieces) {
        EXPECT_GE(piece.size(), 3u);
        EXPECT_LE(piece.size(), static_cast<size_t>(c.maxCorners));
        EXPECT_TRUE(IsConvexCounterClockwise(piece));
        area += ConvexDecomposer::TwiceSignedArea(piece);
    }
    // Missing area would lower the sum and overlapping pieces would raise it. Clockwise outlines
    // have a negative area, hence the absolute value, while the pieces must come out
    // counter-clockwise.
    EXPECT_NEAR(area, std::abs(ConvexDecomposer::TwiceSignedArea(c.outline)), 1e-4);
}

Path Circle(int corners, float radius) {
    Path path;
    for (int i = 0; i < corners; ++i) {
        const float a = 2.0f * engine::Mathf::PI * static_cast<float>(i) / corners;
        path.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return path;
}

Path Reversed(Path path) {
    std::reverse(path.begin(), path.end());
    return path;
}

const Path kSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Path kEll{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
const Path kStar{{0, 3}, {1, 1}, {3, 0}, {1, -1}, {0, -3}, {-1, -1}, {-3, 0}, {-1, 1}};
const Path kCup{{-2, 0}, {2, 0}, {2, 4}, {1, 4}, {1, 1}, {-1, 1}, {-1, 4}, {-2, 4}};

// The piece limits follow from the corner limit: 16 corners make 14 triangles, and a piece of 8
// corners holds 6, so 3 pieces are needed. A hexagon cut into triangles takes 4.
INSTANTIATE_TEST_SUITE_P(
    Outlines, ConvexDecomposerTest,
    testing::Values(
        DecomposeCase{"square", kSquare, 8, 1},
        DecomposeCase{"squareClockwise", Reversed(kSquare), 8, 1}, DecomposeCase{"ell", kEll, 8, 2},
        DecomposeCase{"star", kStar, 8, 5}, DecomposeCase{"cup", kCup, 8, 3},
        DecomposeCase{"cupClockwise", Reversed(kCup), 8, 3},
        DecomposeCase{"circle16", Circle(16, 1.0f), 8, 3},
        DecomposeCase{"hexagonAsTriangles", Circle(6, 1.0f), 3, 4},
        DecomposeCase{"squareWithPointOnEdge", {{0, 0}, {0.5f, 0}, {1, 0}, {1, 1}, {0, 1}}, 8, 1},
        DecomposeCase{"squareWithRepeatedPoint", {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, 8, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConvexDecomposerEdgeTest, NearlyEqualNeighboursAreDropped) {
    // {1.001, 0} lies within 0.005 of its neighbour, and the last point lies just as near the
    // first, so closeness is also checked across the end of the list. Four corners remain.
    const auto pieces = ConvexDecomposer::Decompose(
        {{0, 0}, {1, 0}, {1.001f, 0}, {1, 1}, {0, 1}, {0, 0.001f}}, 8, 0.005f);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pieces[0].size(), 4u);
}

TEST(ConvexDecomposerEdgeTest, OutlinesWithoutAreaGiveNoPieces) {
    // In order: no points, too few, all on one line, back and forth, smaller than the tolerance,
    // and not a number.
    const std::vector<Path> outlines{{},
                                     {{0, 0}, {1, 0}},
                                     {{0, 0}, {1, 0}, {2, 0}},
                                     {{0, 0}, {1, 1}, {0, 0}, {1, 1}},
                                     {{0, 0}, {0.001f, 0}, {0, 0.001f}},
                                     {{0, 0}, {NAN, 0}, {0, 1}}};
    for (const Path& outline : outlines)
        EXPECT_TRUE(ConvexDecomposer::Decompose(outline, 8, 0.005f).empty()) << outline.size();
}

}  // namespace
