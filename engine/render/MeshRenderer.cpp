/*
 * Computes the world box of a mesh by enclosing the transformed corners of its local box.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"

namespace engine {

Bounds MeshRenderer::bounds() const {
    const Transform& t = transform();
    const MeshFilter* filter = GetComponent<MeshFilter>();
    const std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
    if (!mesh)
        return Bounds(t.position(), Vector3::zero());

    const Bounds& local = mesh->bounds();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds world(t.TransformPoint(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick hi over lo for x, y and z, so corner 5 is (hi.x, lo.y, hi.z).
        // Corner 0 has already seeded the box. Under rotation any corner may become an extreme.
        const Vector3 p{(corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y,
                        (corner & 4) ? hi.z : lo.z};
        world.Encapsulate(t.TransformPoint(p));
    }
    return world;
}

}  // namespace engine
