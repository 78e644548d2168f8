/*
 * Collects thin quads for tile joints, plank seams and wood grain in a flat plane and turns them
 * into meshes. Each builder makes a Quads from the pattern's size and the part that shows, adds
 * its lines in pattern coordinates and ends with Upright or Lying. Straight lines go through Rect,
 * which trims them; grain goes through Quad, which takes corners as given, so PlankGrain does its
 * own limiting.
 */
#include "content/kitchen/RoomPatterns.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

using engine::Vector2;
using engine::Vector3;

namespace content {

namespace {

// Quads in the pattern's own plane, clipped to what shows of it, then stood up or laid down.
class Quads {
public:
    // The clip is the overlap of `shown` with the pattern centred on the origin: a pattern 6 wide,
    // shown from -2 to 5, is kept from -2 to 3.
    Quads(Vector2 size, engine::Rect shown)
        : clip_(engine::Rect::MinMaxRect(
              std::max(shown.xMin(), -size.x / 2), std::max(shown.yMin(), -size.y / 2),
              std::min(shown.xMax(), size.x / 2), std::min(shown.yMax(), size.y / 2))) {}

    const engine::Rect& clip() const { return clip_; }

    void Rect(float x0, float y0, float x1, float y1) {
        x0 = std::max(x0, clip_.xMin()), x1 = std::min(x1, clip_.xMax());
        y0 = std::max(y0, clip_.yMin()), y1 = std::min(y1, clip_.yMax());
        // A rectangle outside the clip comes out of the trimming with its ends swapped or equal
        // and adds nothing, so callers may run past the pattern's edges.
        if (x0 < x1 && y0 < y1)
            Quad({x0, y0}, {x0, y1}, {x1, y1}, {x1, y0});
    }
    // Corners in the order of MeshShapes' rectangles: (x0, y0), (x0, y1), (x1, y1), (x1, y0).
    void Quad(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        // Indices start from the corners already held, so this must be read before the insert
        // below.
        const int first = static_cast<int>(corners_.size());
        corners_.insert(corners_.end(), {a, b, c, d});
        triangles_.insert(triangles_.end(),
                          {first, first + 1, first + 2, first, first + 2, first + 3});
    }

    // x right, y up, facing -z.
    std::shared_ptr<engine::Mesh> Upright() && {
        return Make([](Vector2 p) { return Vector3{p.x, p.y, 0}; });
    }
    // x right, y away along z, facing up.
    std::shared_ptr<engine::Mesh> Lying() && {
        return Make([](Vector2 p) { return Vector3{p.x, 0, p.y}; });
    }

private:
    template <class Place>
    std::shared_ptr<engine::Mesh> Make(Place place) {
        std::vector<Vector3> vertices;
        vertices.reserve(corners_.size());
        for (Vector2 p : corners_)
            vertices.push_back(place(p));
        auto mesh = std::make_shared<engine::Mesh>();
        mesh->SetVertices(std::move(vertices));
        // Moving the indices out uses the collector up, which is why Upright and Lying need an
        // rvalue.
        mesh->SetTriangles(std::move(triangles_));
        mesh->RecalculateNormals();
        return mesh;
    }

    engine::Rect clip_;
    std::vector<Vector2> corners_;
    std::vector<int> triangles_;
};

}  // namespace

std::shared_ptr<engine::Mesh> RoomPatterns::TileLines(Vector2 size, engine::Rect shown,
                                                      Vector2 block, float line) {
    Quads quads(size, shown);
    const float left = -size.x / 2, bottom = -size.y / 2, h = line / 2;
    const float row = block.y / 2;
    // Rounded up so that a part row at the top still gets its lines. With size.y 5 and block.y 2
    // there are 5 rows and lines from -2.5 to 2.5, the outer two cut to half their thickness.
    const int rows = static_cast<int>(std::ceil(size.y / row));
    const int blocks = static_cast<int>(std::ceil(size.x / block.x));
    for (int r = 0; r <= rows; ++r)
        quads.Rect(-size.x / 2, bottom + r * row - h, size.x / 2, bottom + r * row + h);
    // The joints stand between the rows' lines.
    for (int r = 0; r < rows; ++r) {
        const float y0 = bottom + r * row + h, y1 = bottom + (r + 1) * row - h;
        // With a block 2 wide, even rows have joints 0.5 and 1.5 from its left edge and odd rows
        // at 0 and 1, so no joint runs on into the next row.
        const float first = r % 2 == 0 ? 0.25f : 0.0f;
        for (int b = 0; b <= blocks; ++b)
            for (float at : {first, first + 0.5f}) {
                const float x = left + (static_cast<float>(b) + at) * block.x;
                quads.Rect(x - h, y0, x + h, y1);
            }
    }
    return std::move(quads).Upright();
}

std::shared_ptr<engine::Mesh> RoomPatterns::PlankSeams(Vector2 size, engine::Rect shown,
                                                       float plank, float seam) {
    Quads quads(size, shown);
    // 5 units of planks 2 wide round up to 3 planks, with seams at -2.5, -0.5, 1.5 and 3.5; Rect
    // drops the last.
    const int planks = static_cast<int>(std::ceil(size.x / plank));
    for (int p = 0; p <= planks; ++p) {
        const float x = -size.x / 2 + static_cast<float>(p) * plank;
        quads.Rect(x - seam / 2, -size.y / 2, x + seam / 2, size.y / 2);
    }
    return std::move(quads).Lying();
}

std::shared_ptr<engine::Mesh> RoomPatterns::PlankGrain(Vector2 size, engine::Rect shown,
                                                       float plank, float repeat, float sway,
                                                       std::span<const Grain> lines) {
    // A sway of a few hundredths of a plank: eight straight pieces a wave keep to it within a
    // thousandth of one.
    constexpr int kPiecesPerRepeat = 8;
    Quads quads(size, shown);
    const engine::Rect& clip = quads.clip();
    const float left = -size.x / 2, near = -size.y / 2, piece = repeat / kPiecesPerRepeat;
    const int planks = static_cast<int>(std::ceil(size.x / plank));
    // Whole pieces, from the first that reaches what shows to the last.
    const int first = static_cast<int>(std::floor((clip.yMin() - near) / piece));
    // Pieces are counted from the pattern's near edge, so the wave stays put when `shown` changes.
    // With near at -3, pieces of 0.5 and a clip from -1.2 to 1.1, first is 3 and last is 9.
    const int last = static_cast<int>(std::ceil((clip.yMax() - near) / piece));
    const auto along = [&](int i) {
        // Clamping cuts the end pieces at the clip, and their x is then taken at the cut, so they
        // still end on the wave.
        return std::clamp(near + static_cast<float>(i) * piece, clip.yMin(), clip.yMax());
    };
    for (int p = 0; p < planks; ++p)
        for (const Grain& grain : lines) {
            const auto across = [&](float z) {
                const float turn = 2 * std::numbers::pi_v<float> * (z - near) / repeat;
                // The sum in brackets is in plank widths: across 0.5 with sway 0.03 keeps the line
                // between 0.47 and 0.53 of its plank.
                return left + plank * (static_cast<float>(p) + grain.across +
                                       sway * std::sin(grain.phase - turn));
            };
            const float h = grain.width * plank / 2;
            // Tested once, at the near edge: a line is kept or left out whole, as Quad trims
            // nothing in x.
            if (across(near) - h < clip.xMin() || across(near) + h > clip.xMax())
                continue;
            for (int i = first; i < last; ++i) {
                const float z0 = along(i), z1 = along(i + 1);
                const float x0 = across(z0), x1 = across(z1);
                // Neighbours work out their shared end from the same i, so they meet without a
                // gap.
                quads.Quad({x0 - h, z0}, {x1 - h, z1}, {x1 + h, z1}, {x0 + h, z0});
            }
        }
    return std::move(quads).Lying();
}

}  // namespace content
