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
    // An upright rectangle in the xy plane, centred on the origin, facing -z (the camera).
    static std::shared_ptr<engine::Mesh> Panel(float width, float height);
    static std::shared_ptr<engine::Mesh> Box(engine::Vector3 size);
    // Upright, standing on the origin.
    static std::shared_ptr<engine::Mesh> Cylinder(float radius, float height, int segments = 24);
};

}  // namespace content
