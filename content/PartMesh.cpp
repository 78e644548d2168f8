/*
 * Turns the outlines of one pancake part into the meshes it is drawn with, and counts the texels
 * of its paint texture that pouring can reach. Surface, edge band and upright side are separate
 * meshes made from the same points, so they line up. Band and side share one seam test: an edge
 * whose reverse also occurs is skipped, which relies on both runs having the same end points. The
 * texel counts read the texture coordinates of a finished mesh, not the outlines, so the surface
 * has to be built first. No state is kept between calls.
 */
#include "content/PartMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

#include "base/tools/Triangulator.h"
#include "game/DiscKernel.h"
#include "game/PancakePart.h"

namespace content {

namespace {

// -1 gives 0, -0.5 gives 0.25 and 1 gives 1. Build and Side both use this mapping, so a wall finds
// the paint of the surface above it.
engine::Vector2 TexCoords(engine::Vector2 point) {
    return {(point.x + 1) * 0.5f, (point.y + 1) * 0.5f};
}

// Twice the signed area; positive counter-clockwise.
double TwiceArea(const std::vector<engine::Vector2>& outline) {
    // j trails i by one and starts at the last point, which brings in the closing edge. The square
    // (0,0), (1,0), (1,1), (0,1) sums to 2, and to -2 when walked backwards. An empty outline
    // gives 0, as the loop does not run.
    double sum = 0;
    for (size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++)
        sum += static_cast<double>(outline[j].x) * outline[i].y -
               static_cast<double>(outline[i].x) * outline[j].y;
    return sum;
}

// A point on a grid fine enough that only the same point of two outlines meets itself.
std::array<long, 2> GridPoint(engine::Vector2 p) {
    // The step is 0.00001: 0.25 and 0.250001 both become 25000, so small differences in how two
    // outlines store a shared point do not hide a seam.
    return {std::lround(p.x * 1e5), std::lround(p.y * 1e5)};
}

using GridEdge = std::array<long, 4>;

// The key keeps the direction: Edge(a, b) and Edge(b, a) differ, and looking up the second while
// walking the first is what finds a seam.
GridEdge Edge(engine::Vector2 a, engine::Vector2 b) {
    const auto [ax, ay] = GridPoint(a);
    const auto [bx, by] = GridPoint(b);
    return {ax, ay, bx, by};
}

// Every edge of the outlines: one whose reverse is there too is a seam.
std::set<GridEdge> EdgesOf(const std::vector<std::vector<engine::Vector2>>& outlines) {
    // The remainder joins the last point to the first. As a set, it holds an edge run twice in the
    // same direction once, and such an edge is no seam.
    std::set<GridEdge> edges;
    for (const auto& outline : outlines)
        for (size_t i = 0; i < outline.size(); ++i)
            edges.insert(Edge(outline[i], outline[(i + 1) % outline.size()]));
    return edges;
}

// Positive when (px, py) lies left of the line from a to b, negative on its right, 0 on it.
// Coverage needs just the sign.
double Cross(engine::Vector2 a, engine::Vector2 b, double px, double py) {
    return (static_cast<double>(b.x) - a.x) * (py - a.y) -
           (static_cast<double>(b.y) - a.y) * (px - a.x);
}

}  // namespace

// Cuts each outline by itself and joins the results into one mesh, picture y becoming z. One bad
// outline fails the whole part, and the message gives its index.
LoadResult<std::shared_ptr<engine::Mesh>> PartMesh::Build(
    const std::vector<std::vector<engine::Vector2>>& outlines) {
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    for (size_t o = 0; o < outlines.size(); ++o) {
        const auto& outline = outlines[o];
        const std::vector<int32_t> cut = BaseModule::Tools::Triangulator(outline).Triangulate();
        // A crossing outline either runs out of ears or gives triangles that overlap, whose
        // areas then add up to more than the outline's.
        double triangleArea = 0;
        // These areas are doubled just like the outline's below, so the two can be compared
        // directly. The loop condition ignores an incomplete last triple.
        for (size_t t = 0; t + 2 < cut.size(); t += 3)
            triangleArea +=
                std::abs(TwiceArea({outline[cut[t]], outline[cut[t + 1]], outline[cut[t + 2]]}));
        const double area = std::abs(TwiceArea(outline));
        // A simple polygon of n points gives n - 2 triangles, so 5 points need 9 indices. The size
        // test stands first because size() - 2 would wrap around for fewer than 2 points. The area
        // may differ by a thousandth, relative to the outline, to allow for rounding.
        if (outline.size() < 3 || cut.size() != 3 * (outline.size() - 2) || area <= 0 ||
            std::abs(triangleArea - area) > 1e-3 * area)
            return LoadResult<std::shared_ptr<engine::Mesh>>::Failure(
                "outline " + std::to_string(o) + " cannot be cut into triangles");
        // The triangulator counts from 0 within its outline. After a first outline of 5 points,
        // index 2 of the second becomes 7.
        const int first = static_cast<int>(vertices.size());
        for (engine::Vector2 point : outline) {
            vertices.push_back({point.x, 0, point.y});
            uv.push_back(TexCoords(point));
        }
        for (int32_t index : cut)
            triangles.push_back(first + index);
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetVertices(std::move(vertices));
    mesh->SetUV(std::move(uv));
    // The local vector has been moved from by now, so the count comes from the mesh.
    mesh->SetNormals(std::vector<engine::Vector3>(mesh->vertices().size(), {0, 1, 0}));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<engine::Mesh> PartMesh::Outline(
    const std::vector<std::vector<engine::Vector2>>& outlines, float width, float dash, float gap) {
    std::vector<engine::Vector3> vertices;
    std::vector<int> triangles;
    auto quad = [&](engine::Vector2 a, engine::Vector2 b) {
        const engine::Vector2 along = b - a;
        const float length = along.Magnitude();
        // Repeated points give an edge without a direction, and the division below would be by
        // zero.
        if (length <= 0)
            return;
        // The edge turned by a quarter and scaled to half the width: a width of 0.013 reaches
        // 0.0065 to either side of the outline.
        const engine::Vector2 side = engine::Vector2{-along.y, along.x} * (0.5f * width / length);
        const int first = static_cast<int>(vertices.size());
        for (engine::Vector2 p : {a - side, a + side, b + side, b - side})
            vertices.push_back({p.x, 0, p.y});
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    };
    // A part with a hole is cut in two along a seam that both halves run, one each way: the
    // seam lies inside the part, so it gets no line.
    const std::set<GridEdge> edges = EdgesOf(outlines);
    const float period = dash + gap;
    for (const auto& outline : outlines) {
        // Where along the outline the walk is, within the current dash and gap.
        float phase = 0;
        for (size_t i = 0; i < outline.size(); ++i) {
            const engine::Vector2 a = outline[i];
            const engine::Vector2 b = outline[(i + 1) % outline.size()];
            // The phase stays as it is over a seam, so the dashes go on after it where they
            // stopped.
            if (edges.contains(Edge(b, a)))
                continue;
            const float length = (b - a).Magnitude();
            // An unbroken line takes one quad an edge. Leaving here also keeps a period of 0 away
            // from fmod.
            if (gap <= 0 || period <= 0) {
                quad(a, b);
                continue;
            }
            float done = 0;
            while (done < length) {
                const bool drawing = phase < dash;
                // Goes to the end of the edge or of the current dash or gap, whichever is nearer.
                // With dash 0.05 and gap 0.035, an edge of 0.07 draws 0.05 and skips 0.02; the
                // phase of 0.07 then leaves 0.015 of gap for the next edge, so the pattern runs on
                // around corners.
                const float step = std::min(length - done, (drawing ? dash : period) - phase);
                if (drawing)
                    quad(engine::Vector2::Lerp(a, b, done / length),
                         engine::Vector2::Lerp(a, b, (done + step) / length));
                done += step;
                phase = std::fmod(phase + step, period);
            }
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    // The sizes are read here, before the vertices are moved into the mesh.
    mesh->SetUV(std::vector<engine::Vector2>(vertices.size(), {0.5f, 0.5f}));
    mesh->SetNormals(std::vector<engine::Vector3>(vertices.size(), {0, 1, 0}));
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::shared_ptr<engine::Mesh> PartMesh::Side(
    const std::vector<std::vector<engine::Vector2>>& outlines, float depth) {
    // The edge's own texels are half in and half out of the part, so a wall samples the paint
    // about a texel inside it: a poured edge then gives an unbroken side.
    constexpr float kInset = 2.0f / Assets::Scripts::PaintTextureSize;
    const std::set<GridEdge> edges = EdgesOf(outlines);
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uv;
    std::vector<int> triangles;
    for (const auto& outline : outlines) {
        // The part lies left of a counter-clockwise outline's edges.
        const float inward = TwiceArea(outline) > 0 ? 1.0f : -1.0f;
        const size_t count = outline.size();
        for (size_t i = 0; i < count; ++i) {
            const engine::Vector2 a = outline[i], b = outline[(i + 1) % count];
            const float length = (b - a).Magnitude();
            // The length test also protects the division below.
            if (length <= 0 || edges.contains(Edge(b, a)))
                continue;
            // The left normal of the edge, flipped for a clockwise outline so that it points into
            // the part. The picture is 2 units across, so 2 / PaintTextureSize is one texel.
            const engine::Vector2 in =
                engine::Vector2{a.y - b.y, b.x - a.x} * (inward * kInset / length);
            const int first = static_cast<int>(vertices.size());
            // Gives top and bottom at a, then top and bottom at b, the order the indices below
            // count on. Top and bottom share one texture coordinate, so the paint sampled does not
            // change down the wall.
            for (engine::Vector2 p : {a, b}) {
                vertices.push_back({p.x, 0, p.y});
                vertices.push_back({p.x, -depth, p.y});
                uv.insert(uv.end(), 2, TexCoords(p + in));
            }
            triangles.insert(triangles.end(),
                             {first, first + 2, first + 3, first, first + 3, first + 1});
        }
    }
    auto mesh = std::make_shared<engine::Mesh>();
    mesh->SetUV(std::move(uv));
    mesh->SetNormals(std::vector<engine::Vector3>(vertices.size(), {0, 1, 0}));
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    return mesh;
}

std::vector<bool> PartMesh::Coverage(const engine::Mesh& mesh, int size) {
    std::vector<bool> covered(static_cast<size_t>(size) * size, false);
    const auto& uv = mesh.uv();
    mesh.ForEachTriangle([&](size_t ia, size_t ib, size_t ic) {
        // A triangle with a corner that has no texture coordinate cannot be placed and marks
        // nothing.
        if (std::max({ia, ib, ic}) >= uv.size())
            return;
        const engine::Vector2 a = uv[ia] * static_cast<float>(size);
        const engine::Vector2 b = uv[ib] * static_cast<float>(size);
        const engine::Vector2 c = uv[ic] * static_cast<float>(size);
        // The box around the triangle, clipped to the texture. A coordinate of 1 lands on 256 for
        // a size of 256 and is brought back to column 255.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))));
        const int x1 = std::min(size - 1, static_cast<int>(std::floor(std::max({a.x, b.x, c.x}))));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))));
        const int y1 = std::min(size - 1, static_cast<int>(std::floor(std::max({a.y, b.y, c.y}))));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const double px = x + 0.5, py = y + 0.5;
                const double d0 = Cross(a, b, px, py), d1 = Cross(b, c, px, py),
                             d2 = Cross(c, a, px, py);
                // Either winding; a centre on a shared edge is marked once by the map.
                if ((d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0))
                    covered[static_cast<size_t>(y) * size + x] = true;
            }
    });
    return covered;
}

int PartMesh::CoveredTexels(const engine::Mesh& mesh, int size) {
    const auto covered = Coverage(mesh, size);
    return static_cast<int>(std::count(covered.begin(), covered.end(), true));
}

// The cast cuts the fraction off before the 1 is taken away: a product of 10.8 would give 9.
int PartMesh::FullDropRadius() {
    using Assets::Scripts::PancakePart;
    return static_cast<int>(PancakePart::MaxScale * PancakePart::DropRadius) - 1;
}

// Paints a complete pour into a scratch buffer with PaintDisc and counts the result.
// PancakeTemplates::Build stores the number as the part's maxCorrectPixels.
int PartMesh::ReachableTexels(const engine::Mesh& mesh) {
    using namespace Assets::Scripts;
    constexpr int size = PaintTextureSize;
    const auto covered = Coverage(mesh, size);
    // An alpha of 0 means unpainted in the count at the end, so the buffer has to start out
    // transparent.
    std::vector<engine::Color32> pixels(PaintPixelCount);
    PaintCounters counters;
    DirtyRows dirtyRows;
    const PaintCanvas canvas{
        std::span<engine::Color32, PaintPixelCount>(pixels), {}, counters, dirtyRows};
    const engine::Color32 paint{255, 255, 255, 255};
    // Places outside the texture count as uncovered, so a part that touches the border has edge
    // texels there too. The bounds are tested before the lookup, which they protect.
    auto isCovered = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < size && y < size && covered[y * size + x];
    };
    // Discs at the edge reach everything discs further in do, so only edge texels spread.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            if (!isCovered(x, y))
                continue;
            pixels[y * size + x] = paint;
            if (!isCovered(x - 1, y) || !isCovered(x + 1, y) || !isCovered(x, y - 1) ||
                !isCovered(x, y + 1))
                PaintDisc(canvas, x, y, FullDropRadius(), paint);
        }
    // Counting pixels instead of adding up discs takes a texel once, however many discs overlap on
    // it.
    return static_cast<int>(
        std::count_if(pixels.begin(), pixels.end(), [](engine::Color32 c) { return c.a != 0; }));
}

}  // namespace content
