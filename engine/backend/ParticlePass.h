#pragma once

#include <vector>

#include "engine/backend/FillCounter.h"
#include "engine/backend/GlFunctions.h"
#include "engine/backend/GlShader.h"
#include "engine/backend/GlStreamedTriangles.h"
#include "engine/backend/ScreenFade.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

namespace engine::backend {

// Draws every live particle as a soft round quad facing the camera, after the meshes: tested
// against their depth but leaving none of its own.
class ParticlePass {
public:
    // Counts what it draws into `fill`.
    ParticlePass(const GlFunctions& gl, FillCounter& fill);
    ~ParticlePass();
    ParticlePass(const ParticlePass&) = delete;
    ParticlePass& operator=(const ParticlePass&) = delete;

    void Draw(World& world, const Camera& camera, const ScreenFade& fade);

private:
    struct Vertex {
        float x, y, z;
        float u, v;
        float r, g, b, a;
    };

    const GlFunctions& gl_;
    FillCounter& fill_;
    GlShader shader_;
    GlStreamedTriangles triangles_;
    std::vector<Vertex> vertices_;
};

}  // namespace engine::backend
