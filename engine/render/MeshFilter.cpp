/*
 * Hands out a mesh as a shared asset or as the filter's own, with owned_ deciding whether mesh()
 * has to copy first.
 */
#include "engine/render/MeshFilter.h"

namespace engine {

MeshFilter::MeshFilter(const MeshFilter& other) : Component(other), mesh_(other.mesh_) {}

void MeshFilter::SetSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (!owned_) {
        mesh_ = mesh_ ? std::make_shared<Mesh>(*mesh_) : std::make_shared<Mesh>();
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::SetMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // An empty mesh is not owned, so the next mesh() call creates one and does not return null.
    owned_ = mesh_ != nullptr;
}

}  // namespace engine
