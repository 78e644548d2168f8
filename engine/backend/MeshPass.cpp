#include "engine/backend/MeshPass.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/backend/GlTextureCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/RectTransform.h"

namespace engine::backend {

namespace {

constexpr std::string_view kVertex = R"(#version 300 es
in vec3 position;
in vec2 texCoord;
uniform mat4 modelViewProjection;
out vec2 uv;
void main() {
    uv = texCoord;
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
)";

// What every fragment shader below may read; each is this head and its own main().
constexpr std::string_view kFragmentHead = R"(#version 300 es
precision mediump float;
in vec2 uv;
uniform sampler2D mainTex;
uniform vec4 tint;
uniform vec4 fade;
out vec4 fragColor;
)";

std::string Fragment(std::string_view main) {
    return std::string(kFragmentHead).append(main);
}

constexpr std::string_view kFragment = R"(void main() {
    vec4 c = texture(mainTex, uv) * tint;
    if (c.a < 0.004)
        discard;
    fragColor = vec4(c.rgb * fade.a + fade.rgb, c.a);
}
)";

// An opaque colour on an opaque picture: without a discard the depth test runs before the
// shader.
constexpr std::string_view kOpaqueFragment = R"(void main() {
    vec4 c = texture(mainTex, uv) * tint;
    fragColor = vec4(c.rgb * fade.a + fade.rgb, c.a);
}
)";

// A plain colour: no texture to sample, and without a discard the depth test runs before the
// shader, so what lies behind nearer opaque things is never shaded. Translucent, it is blended.
constexpr std::string_view kColourFragment = R"(void main() {
    fragColor = vec4(tint.rgb * fade.a + fade.rgb, tint.a);
}
)";

// The pancake's parts: raw, the batter shows where it was poured (a shade lighter) and the part's
// faint tint elsewhere; baked (an opaque colour), poured texels take that colour, toasted
// towards the rim, and the rest stays clear. The tint says before the draw which of the three a
// part is, so each has a shader of its own: one branch a fragment, and a discard only where
// texels may show nothing, since a discard keeps the depth test from running before the shader.
constexpr std::string_view kRawPancakeFragment = R"(void main() {
    vec4 paint = texture(mainTex, uv);
    vec4 c = paint.a > 0.5 ? vec4(mix(paint.rgb, vec3(1.0), 0.06), 1.0) : tint;
    fragColor = vec4(c.rgb * fade.a + fade.rgb, c.a);
}
)";

// Raw under a clear tint: only the poured texels show.
constexpr std::string_view kClearRawPancakeFragment = R"(void main() {
    vec4 paint = texture(mainTex, uv);
    if (paint.a <= 0.5)
        discard;
    fragColor = vec4(mix(paint.rgb, vec3(1.0), 0.06) * fade.a + fade.rgb, 1.0);
}
)";

constexpr std::string_view kBakedPancakeFragment = R"(void main() {
    if (texture(mainTex, uv).a <= 0.5)
        discard;
    // Toasted by distance from the picture's middle, 18 % of the way at its rim.
    vec3 c = mix(tint.rgb, vec3(0.545, 0.290, 0.118), 0.36 * length(uv - 0.5));
    fragColor = vec4(c * fade.a + fade.rgb, 1.0);
}
)";

// The side of a served copy: its plain colour where the rim above it was poured.
constexpr std::string_view kPancakeSideFragment = R"(void main() {
    if (texture(mainTex, uv).a <= 0.5)
        discard;
    fragColor = vec4(tint.rgb * fade.a + fade.rgb, 1.0);
}
)";

// The tint alpha from which a pancake part is drawn baked.
constexpr float kBakedAlpha = 0.999f;

// The alpha under which kFragment discards a fragment, and a raw part's tint shows nothing.
constexpr float kClearAlpha = 0.004f;

// The shader names whose materials draw as pancake parts and as their sides.
constexpr std::string_view kPancakeShader = "Pancake";
constexpr std::string_view kPancakeSideShader = "PancakeSide";

bool IsPancake(const Material& material) {
    return material.shader == kPancakeShader || material.shader == kPancakeSideShader;
}

// One interleaved vertex as it lies in the buffer: 20 bytes, with the texture coordinates from
// byte 12.
struct MeshVertex {
    float x, y, z;
    float u, v;
};

}  // namespace

MeshPass::MeshPass(const GlFunctions& gl, GlTextureCache& textures, FillCounter& fill)
    : gl_(gl),
      textures_(textures),
      fill_(fill),
      shader_(gl, kVertex, Fragment(kFragment)),
      colourShader_(gl, kVertex, Fragment(kColourFragment)),
      opaqueShader_(gl, kVertex, Fragment(kOpaqueFragment)),
      rawPancakeShader_(gl, kVertex, Fragment(kRawPancakeFragment)),
      clearRawPancakeShader_(gl, kVertex, Fragment(kClearRawPancakeFragment)),
      bakedPancakeShader_(gl, kVertex, Fragment(kBakedPancakeFragment)),
      pancakeSideShader_(gl, kVertex, Fragment(kPancakeSideFragment)),
      white_(std::make_shared<Texture2D>(1, 1)) {
    white_->Fill(Color32{255, 255, 255, 255});
}

MeshPass::~MeshPass() {
    // The entries hold bare GL names, so each has to be freed by hand.
    for (auto& [key, buffers] : meshes_)
        Free(buffers);
}

void MeshPass::Free(Buffers& buffers) {
    gl_.DeleteVertexArrays(1, &buffers.vao);
    gl_.DeleteBuffers(1, &buffers.vertices);
    gl_.DeleteBuffers(1, &buffers.indices);
}

// Rewrites both buffers from the mesh and records its version. The GL names must already exist;
// calling it again on the same entry replaces the old contents.
void MeshPass::Upload(Buffers& buffers, const Mesh& mesh) {
    const auto& positions = mesh.vertices();
    const auto& uv = mesh.uv();
    std::vector<MeshVertex> vertices;
    vertices.reserve(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        // Texture coordinates are optional; without them the texture's corner shows.
        const Vector2 t = i < uv.size() ? uv[i] : Vector2::zero();
        vertices.push_back({positions[i].x, positions[i].y, positions[i].z, t.x, t.y});
    }
    std::vector<GLuint> indices;
    indices.reserve(mesh.triangles().size());
    mesh.ForEachTriangle([&](size_t a, size_t b, size_t c) {
        indices.insert(indices.end(),
                       {static_cast<GLuint>(a), static_cast<GLuint>(b), static_cast<GLuint>(c)});
    });
    // The vertex array must be bound first, since it also stores the element buffer binding made
    // further down.
    gl_.BindVertexArray(buffers.vao);
    gl_.BindBuffer(GL_ARRAY_BUFFER, buffers.vertices);
    gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                   vertices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    gl_.EnableVertexAttribArray(kPosition);
    gl_.VertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    gl_.EnableVertexAttribArray(kTexCoord);
    gl_.VertexAttribPointer(kTexCoord, 2, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<const void*>(offsetof(MeshVertex, u)));
    gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers.indices);
    gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(indices.size() * sizeof(GLuint)), indices.data(),
                   GL_STATIC_DRAW);
    // Unbound so that a later element buffer binding elsewhere cannot change this vertex array.
    gl_.BindVertexArray(0);
    buffers.indexCount = static_cast<GLsizei>(indices.size());
    // BuffersFor compares this with the mesh's version to tell when the copy is stale.
    buffers.version = mesh.version();
}

// Returns buffers that match the mesh as it is now, by one of three ways: a new entry, a fresh
// upload into an existing one, or the entry as it stands.
MeshPass::Buffers& MeshPass::BuffersFor(const std::shared_ptr<Mesh>& mesh) {
    auto found = meshes_.find(mesh.get());
    // The same address may belong to a newer mesh once the old one is gone.
    if (found != meshes_.end() && found->second.mesh.lock() != mesh) {
        Free(found->second);
        meshes_.erase(found);
        found = meshes_.end();
    }
    if (found == meshes_.end()) {
        Buffers buffers;
        // A weak reference: it tells a dead mesh from a living one without owning it.
        buffers.mesh = mesh;
        gl_.GenVertexArrays(1, &buffers.vao);
        gl_.GenBuffers(1, &buffers.vertices);
        gl_.GenBuffers(1, &buffers.indices);
        Upload(buffers, *mesh);
        return meshes_.emplace(mesh.get(), buffers).first->second;
    }
    if (found->second.version != mesh->version())
        Upload(found->second, *mesh);
    return found->second;
}

void MeshPass::Draw(World& world, const Camera& camera, const ScreenFade& fade) {
    // Buffers of meshes that have gone.
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.mesh.expired()) {
            Free(it->second);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }

    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 viewProjection = camera.projectionMatrix() * view;
    items_.clear();
    world.ForEachComponent(false, [&](Component& component) {
        auto* renderer = ComponentCast<MeshRenderer>(component);
        if (!renderer || !renderer->isActiveAndEnabled())
            return true;
        const auto* filter = renderer->GetComponent<MeshFilter>();
        std::shared_ptr<Mesh> mesh = filter ? filter->sharedMesh() : nullptr;
        if (!mesh || mesh->triangles().empty())
            return true;
        const Matrix4x4 model = RectTransform::LocalToWorld(&renderer->transform());
        const std::shared_ptr<Material> material = renderer->sharedMaterial();
        // A plain opaque colour; an opaque picture keeps the far to near order of the rest.
        const bool opaque = !material || (!IsPancake(*material) && !material->mainTexture &&
                                          material->color.a >= 1.0f);
        const Bounds bounds = renderer->bounds();
        float depth = view.MultiplyPoint3x4(bounds.center).z;
        if (opaque)
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f})
                    for (float z : {-1.0f, 1.0f}) {
                        const Vector3 corner =
                            bounds.center + Vector3::Scale(bounds.extents, Vector3(x, y, z));
                        depth = std::min(depth, view.MultiplyPoint3x4(corner).z);
                    }
        items_.push_back({renderer, std::move(mesh), model, opaque, depth, items_.size()});
        return true;
    });
    // A stable sort would take a buffer of its own every frame.
    std::sort(items_.begin(), items_.end(), [](const Item& a, const Item& b) {
        if (a.opaque != b.opaque)
            return a.opaque;
        if (a.depth != b.depth)
            return a.opaque ? a.depth > b.depth : a.depth < b.depth;
        return a.order < b.order;
    });

    gl_.Enable(GL_DEPTH_TEST);
    gl_.DepthFunc(GL_LEQUAL);
    gl_.DepthMask(GL_TRUE);
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    gl_.ActiveTexture(GL_TEXTURE0);
    bool blending = false;
    gl_.Disable(GL_BLEND);
    const GlShader* current = nullptr;
    GLint mvpUniform = -1;
    GLint tintUniform = -1;
    for (Item& item : items_) {
        const std::shared_ptr<Material> material = item.renderer->sharedMaterial();
        const bool pancake = material && IsPancake(*material);
        const bool side = pancake && material->shader == kPancakeSideShader;
        std::shared_ptr<Texture2D> texture = material ? material->mainTexture : nullptr;
        const Color tint = material ? material->color : Color::white();
        // A plain colour that shows nothing leaves nothing behind, not even depth.
        if (!pancake && !texture && tint.a < kClearAlpha)
            continue;
        // An opaque colour on an opaque picture, drawn in its far to near place.
        const bool picture = !pancake && texture && texture->opaque() && tint.a >= 1;
        // A plain colour, opaque or not, needs no texture.
        const GlShader& wanted = item.opaque || (!pancake && !texture) ? colourShader_
                                 : picture                             ? opaqueShader_
                                 : !pancake                            ? shader_
                                 : side                                ? pancakeSideShader_
                                 : tint.a >= kBakedAlpha               ? bakedPancakeShader_
                                 : tint.a >= kClearAlpha               ? rawPancakeShader_
                                                                       : clearRawPancakeShader_;
        if (&wanted != current) {
            current = &wanted;
            wanted.Use();
            gl_.Uniform1i(wanted.Uniform("mainTex"), 0);
            mvpUniform = wanted.Uniform("modelViewProjection");
            tintUniform = wanted.Uniform("tint");
            gl_.Uniform4f(wanted.Uniform(kFadeUniform), fade.added.r, fade.added.g, fade.added.b,
                          fade.keep);
        }
        textures_.Bind(texture ? *texture : *white_);
        // Blending only where a fragment may come out partly transparent: a baked pancake part
        // and a copy's side write opaque colour or nothing, and so does an opaque colour on an
        // opaque texture.
        const bool solid = item.opaque || picture || side || (pancake && tint.a >= kBakedAlpha);
        if (solid == blending) {
            blending = !solid;
            if (blending)
                gl_.Enable(GL_BLEND);
            else
                gl_.Disable(GL_BLEND);
        }
        const Matrix4x4 mvp = viewProjection * item.model;
        gl_.UniformMatrix4fv(mvpUniform, 1, GL_FALSE, mvp.data());
        gl_.Uniform4f(tintUniform, tint.r, tint.g, tint.b, tint.a);
        const Buffers& buffers = BuffersFor(item.mesh);
        gl_.BindVertexArray(buffers.vao);
        gl_.DrawElements(GL_TRIANGLES, buffers.indexCount, GL_UNSIGNED_INT, nullptr);
        fill_.CountDraw();
        if (!fill_.counting())
            continue;
        const std::vector<Vector3>& corners = item.mesh->vertices();
        const FillCounter::Depth depth = item.opaque || picture ? FillCounter::Depth::kEarlyWrite
                                                                : FillCounter::Depth::kShadesAll;
        item.mesh->ForEachTriangle([&](size_t a, size_t b, size_t c) {
            fill_.Add(mvp, corners[a], corners[b], corners[c], depth);
        });
    }
    gl_.BindVertexArray(0);
    items_.clear();
}

}  // namespace engine::backend
