#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/backend/CoveredQuads.h"

namespace {

using engine::Rect;
using engine::backend::CoveredQuads;
using engine::backend::Vertex2D;

// An upright quad as the UI pass makes one: x 2..10, y 1..9, its picture's u 0.2..0.6 and v 1..0.
std::vector<Vertex2D> Quad(float red = 1, float cornerRed = 1) {
    const Vertex2D a{2, 1, 0.2f, 1, cornerRed, 1, 1, 1}, b{10, 1, 0.6f, 1, red, 1, 1, 1},
        c{10, 9, 0.6f, 0, red, 1, 1, 1}, d{2, 9, 0.2f, 0, red, 1, 1, 1};
    return {a, d, c, c, b, a};
}

struct Sample {
    int hits = 0;
    float u = 0, v = 0, r = 0;
};

// What the triangles shade at a point, interpolated as the rasteriser does.
Sample At(const std::vector<Vertex2D>& mesh, float x, float y) {
    Sample s;
    for (size_t t = 0; t + 2 < mesh.size(); t += 3) {
        const Vertex2D &p = mesh[t], &q = mesh[t + 1], &o = mesh[t + 2];
        const float area = (q.x - p.x) * (o.y - p.y) - (o.x - p.x) * (q.y - p.y);
        const float wq = ((x - p.x) * (o.y - p.y) - (o.x - p.x) * (y - p.y)) / area;
        const float wo = ((q.x - p.x) * (y - p.y) - (x - p.x) * (q.y - p.y)) / area;
        const float wp = 1 - wq - wo;
        if (wp < 0 || wq < 0 || wo < 0)
            continue;
        ++s.hits;
        s.u = wp * p.u + wq * q.u + wo * o.u;
        s.v = wp * p.v + wq * q.v + wo * o.v;
        s.r = wp * p.r + wq * q.r + wo * o.r;
    }
    return s;
}

struct CutCase {
    const char* name;
    std::vector<Vertex2D> mesh;
    std::vector<Rect> covers;
    // Whether the quad may be cut at all; one that may not comes out as it went in.
    bool cut;
};

// At every pixel centre the cut mesh shades what the whole one did, once, unless a cover hides
// it; and it hides nothing a cover does not.
TEST(CoveredQuadsTest, LeavesOutOnlyWhatCoversHideAndKeepsThePicture) {
    const CutCase cases[] = {
        {"NoCover", Quad(), {}, false},
        {"MiddleCovered", Quad(), {Rect::MinMaxRect(4, 3, 8, 7)}, true},
        {"CornerCovered", Quad(), {Rect::MinMaxRect(0, 0, 5, 4)}, true},
        {"AllCovered", Quad(), {Rect::MinMaxRect(0, 0, 12, 12)}, true},
        {"OverlappingCovers",
         Quad(),
         {Rect::MinMaxRect(3, 2, 7, 8), Rect::MinMaxRect(5, 4, 11, 6)},
         true},
        {"CoverBeside", Quad(), {Rect::MinMaxRect(10, 0, 14, 9)}, true},
        {"ColoursVary", Quad(1, 0.5f), {Rect::MinMaxRect(4, 3, 8, 7)}, false},
    };
    CoveredQuads covered;
    std::vector<Vertex2D> out;
    for (const CutCase& c : cases) {
        SCOPED_TRACE(c.name);
        covered.Cut(c.mesh, c.covers, out);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x) {
                // Off the centre by a little, so no sample lies on a diagonal that two
                // triangles share.
                const float px = x + 0.501f, py = y + 0.5023f;
                const Sample whole = At(c.mesh, px, py), cut = At(out, px, py);
                bool hidden = false;
                for (const Rect& r : c.covers)
                    hidden = hidden || r.Contains({px, py});
                if (hidden && c.cut) {
                    EXPECT_EQ(cut.hits, 0) << x << "," << y;
                    continue;
                }
                ASSERT_EQ(cut.hits, whole.hits) << x << "," << y;
                EXPECT_NEAR(cut.u, whole.u, 1e-5f) << x << "," << y;
                EXPECT_NEAR(cut.v, whole.v, 1e-5f) << x << "," << y;
                EXPECT_NEAR(cut.r, whole.r, 1e-5f) << x << "," << y;
            }
    }
}

}  // namespace
