#pragma once

#include <memory>

#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace content {

// The few simple solids the kitchen is drawn with. Flat shapes lie in the xz plane facing up
// unless said otherwise; texture coordinates cover each shape's bounding square with 0..1.
class MeshShapes {
public:
    MeshShapes() = delete;

    static std::shared_ptr<engine::Mesh> Disc(float radius, int segments = 48);
    // A flat ring between two radii, and a piece of one from one angle to another (degrees
    // from +x towards +z).
    static std::shared_ptr<engine::Mesh> Ring(float inner, float outer, int segments = 48);
    static std::shared_ptr<engine::Mesh> Arc(float inner, float outer, float from, float to,
                                             int segments = 16);
    // An upright rectangle in the xy plane, centred on the origin, facing -z (the camera). A
    // repeating texture shows `repeats` times across and up it, from its lower left corner.
    static std::shared_ptr<engine::Mesh> Panel(float width, float height,
                                               engine::Vector2 repeats = {1, 1});
    // A rectangle lying in the xz plane, centred on the origin, its texture `repeats` times
    // along x and z from the corner nearest the camera.
    static std::shared_ptr<engine::Mesh> Plane(float width, float depth,
                                               engine::Vector2 repeats = {1, 1});
    static std::shared_ptr<engine::Mesh> Box(engine::Vector3 size);
    // A flat star with `points` tips, the first towards +z (up the screen).
    static std::shared_ptr<engine::Mesh> Star(float outer, float inner, int points = 5);
    // One mesh of `count` copies of `piece`, each moved `radius` along +x, then the i-th
    // turned about the up axis by `from` + 360 * i / count degrees (from +x towards +z); a
    // pattern around a rim costs one draw instead of one a piece. `turnPieces` false keeps
    // every copy facing as the piece does.
    static std::shared_ptr<engine::Mesh> Around(const engine::Mesh& piece, float radius, int count,
                                                float from = 0, bool turnPieces = true);
    // Upright, standing on the origin.
    static std::shared_ptr<engine::Mesh> Cylinder(float radius, float height, int segments = 24);
    // The side of a cylinder narrowing from one radius at the origin to another `height` up,
    // open at both ends.
    static std::shared_ptr<engine::Mesh> Tube(float bottom, float top, float height,
                                              int segments = 48);
};

}  // namespace content
