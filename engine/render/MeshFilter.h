#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Mesh.h"

namespace engine {

// Gives its object's renderer the mesh to draw. Like materials, meshes are shared assets;
// mesh() gives this filter its own copy on first access.
class MeshFilter : public Component {
public:
    MeshFilter() = default;
    // The copy shares the mesh and makes its own copy only when asked.
    MeshFilter(const MeshFilter& other);

    // The mesh as it stands, shared or this filter's own; may be empty.
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh);

    // This filter's own mesh: the first call copies the shared one (or makes an empty mesh when
    // none is set); later calls return the same one.
    std::shared_ptr<Mesh> mesh();
    // Makes `mesh` this filter's own; later mesh() calls return it without copying.
    void SetMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

}  // namespace engine
