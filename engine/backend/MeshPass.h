#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/backend/FillCounter.h"
#include "engine/backend/GlFunctions.h"
#include "engine/backend/GlShader.h"
#include "engine/backend/ScreenFade.h"
#include "engine/math/Matrix4x4.h"

namespace engine {
class Camera;
class Mesh;
class Texture2D;
class MeshRenderer;
class World;
}  // namespace engine

namespace engine::backend {

class GlTextureCache;

// Draws the mesh renderers a camera sees, unlit: material colour times main texture. What is
// opaque (a plain opaque colour) comes first, near to far with the depth
// test before its shader, so that what it hides is never shaded; then the rest far to near,
// blended where a fragment may come out partly transparent, so that the paint textures blend
// over what lies under them. Texels with no alpha leave no depth behind.
class MeshPass {
public:
    // Counts what it draws into `fill`.
    MeshPass(const GlFunctions& gl, GlTextureCache& textures, FillCounter& fill);
    ~MeshPass();
    MeshPass(const MeshPass&) = delete;
    MeshPass& operator=(const MeshPass&) = delete;

    void Draw(World& world, const Camera& camera, const ScreenFade& fade);

private:
    struct Buffers {
        std::weak_ptr<Mesh> mesh;
        uint32_t version = 0;
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        GLsizei indexCount = 0;
    };
    struct Item {
        MeshRenderer* renderer;
        std::shared_ptr<Mesh> mesh;
        Matrix4x4 model;
        bool opaque;
        // Opaque: its bounds' farthest depth, so that a thing standing on a larger one comes
        // before it; else its centre's. Camera space looks down -z.
        float depth;
        size_t order;  // in the scene walk: equal depths keep it
    };

    Buffers& BuffersFor(const std::shared_ptr<Mesh>& mesh);
    void Upload(Buffers& buffers, const Mesh& mesh);
    void Free(Buffers& buffers);

    const GlFunctions& gl_;
    GlTextureCache& textures_;
    FillCounter& fill_;
    GlShader shader_;
    GlShader colourShader_;
    GlShader opaqueShader_;
    GlShader rawPancakeShader_;
    GlShader clearRawPancakeShader_;
    GlShader bakedPancakeShader_;
    GlShader pancakeSideShader_;
    std::shared_ptr<Texture2D> white_;
    std::unordered_map<const Mesh*, Buffers> meshes_;
    std::vector<Item> items_;
};

}  // namespace engine::backend
