#pragma once

#include "engine/render/Renderer.h"

namespace engine {

// Draws the mesh of the MeshFilter on the same object with its materials, one per sub-mesh.
class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& other) = default;

    // The mesh's local box with its eight corners taken through the object's transform; a
    // point at the object's position when there is no mesh filter or mesh.
    Bounds bounds() const override;
};

}  // namespace engine
