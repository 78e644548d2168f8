#pragma once

#include <memory>
#include <vector>

#include "content/LoadResult.h"
#include "engine/math/Vector2.h"
#include "engine/render/Mesh.h"

namespace content {

// The flat mesh of one pancake part, made from its outlines in the picture's unit circle.
// Vertices lie in the part's xz plane (picture up is +z, away from the player), triangles wind
// clockwise seen from above, and every part maps the square -1..1 of the picture onto its
// whole texture (u = (x + 1) / 2, v = (y + 1) / 2), so a drop is the same size on every part.
class PartMesh {
public:
    // Fails when an outline cannot be cut into triangles (it crosses itself).
    static LoadResult<std::shared_ptr<engine::Mesh>> Build(
        const std::vector<std::vector<engine::Vector2>>& outlines);

    // A band `width` wide along the outlines, in the same plane: dashes `dash` long with `gap`
    // between them, or one unbroken line when `gap` is 0. An edge that two outlines run in
    // opposite ways (the seam of a part cut open around a hole) lies inside the part: no band.
    static std::shared_ptr<engine::Mesh> Outline(
        const std::vector<std::vector<engine::Vector2>>& outlines, float width, float dash,
        float gap);

    // The upright side of the outlines, from their plane down to `depth` below it, but for
    // their seams, one wall piece of four vertices an edge, with the texture coordinates of the
    // paint a texel inside the edge above it, so it can show only where the edge was poured.
    static std::shared_ptr<engine::Mesh> Side(
        const std::vector<std::vector<engine::Vector2>>& outlines, float depth);

    // Per texel of a size x size texture (index = row * size + column), whether the texel's
    // centre lies on a triangle of the mesh in texture space.
    static std::vector<bool> Coverage(const engine::Mesh& mesh, int size);
    // How many texels Coverage marks.
    static int CoveredTexels(const engine::Mesh& mesh, int size);

    // The radius of a drop's last disc: it is removed once its scale reaches 3.9 of 4.
    static int FullDropRadius();
    // The texels of the part's 256 x 256 paint texture that drops landing on the part can
    // reach: the covered ones and those a full-grown drop at the part's edge spreads onto. The
    // paint counters count these too, so a part counts as full when all of them are painted.
    static int ReachableTexels(const engine::Mesh& mesh);
};

}  // namespace content
