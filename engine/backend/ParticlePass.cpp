/*
 * Turns the particles of the active particle systems into quads in world space and draws them
 * together in a single blended draw. Draw rebuilds the vertex list from scratch on each call, sets
 * the GL state, hands the list to the streamed triangles and then runs the fill counter over the
 * same triangles. Nothing is sorted: the particles blend in the order in which the world's
 * components and their particles are walked.
 */
#include "engine/backend/ParticlePass.h"

#include <cstddef>
#include <string_view>

#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace engine::backend {

namespace {

// GLSL ES wants the version on the very first line, so the raw string opens with it and has no
// line break before it.
constexpr std::string_view kVertex = R"(#version 300 es
in vec3 position;
in vec2 texCoord;
in vec4 color;
uniform mat4 viewProjection;
out vec2 uv;
out vec4 tint;
void main() {
    uv = texCoord;
    tint = color;
    gl_Position = viewProjection * vec4(position, 1.0);
}
)";

// A disc over the quad that thins out over its outer half, so that puffs run into each other.
constexpr std::string_view kFragment = R"(#version 300 es
precision mediump float;
in vec2 uv;
in vec4 tint;
uniform vec4 fade;
out vec4 fragColor;
void main() {
    float edge = 1.0 - smoothstep(0.5, 1.0, length(uv * 2.0 - 1.0));
    if (edge <= 0.0)
        discard;
    fragColor = vec4(tint.rgb * fade.a + fade.rgb, tint.a * edge);
}
)";

}  // namespace

ParticlePass::ParticlePass(const GlFunctions& gl, FillCounter& fill)
    : gl_(gl),
      fill_(fill),
      shader_(gl, kVertex, kFragment),
      triangles_(GlStreamedTriangles::Of<Vertex>(gl, 3)) {}

ParticlePass::~ParticlePass() = default;

void ParticlePass::Draw(World& world, const Camera& camera, const ScreenFade& fade) {
    // Clearing keeps the vector's room, so later frames with as many particles need no new memory.
    vertices_.clear();
    const Vector3 right = camera.transform().right();
    const Vector3 up = camera.transform().up();
    world.ForEachComponent(false, [&](Component& component) {
        auto* system = ComponentCast<ParticleSystem>(component);
        if (!system || !system->isActiveAndEnabled())
            return true;
        for (const ParticleSystem::Particle& p : system->particles()) {
            // Half the size to either side of the centre: a particle of size 2 reaches 1 right,
            // left, up and down.
            const Vector3 r = right * (p.size * 0.5f);
            const Vector3 u = up * (p.size * 0.5f);
            const Color c{p.color.r, p.color.g, p.color.b, p.color.a * p.opacity};
            auto corner = [&](Vector3 at, float s, float t) {
                return Vertex{at.x, at.y, at.z, s, t, c.r, c.g, c.b, c.a};
            };
            const Vector3 bl = p.position - r - u;
            const Vector3 tl = p.position - r + u;
            const Vector3 tr = p.position + r + u;
            const Vector3 br = p.position + r - u;
            // Two triangles without indices, so bl and tr are written twice. Both run clockwise as
            // the camera sees them.
            vertices_.insert(vertices_.end(),
                             {corner(bl, 0, 0), corner(tl, 0, 1), corner(tr, 1, 1),
                              corner(tr, 1, 1), corner(br, 1, 0), corner(bl, 0, 0)});
        }
        return true;
    });
    if (vertices_.empty())
        return;
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    gl_.Enable(GL_DEPTH_TEST);
    // With depth writes on, the faint rim of one puff would cut a hole into the puffs drawn behind
    // it later.
    gl_.DepthMask(GL_FALSE);
    gl_.Enable(GL_BLEND);
    // Alpha has its own source factor of one, so it adds up as coverage: 0.5 over an opaque 1
    // gives 0.5 + 0.5 = 1, where the colour's factor would give 0.75.
    gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    shader_.Use();
    gl_.Uniform4f(shader_.Uniform(kFadeUniform), fade.added.r, fade.added.g, fade.added.b,
                  fade.keep);
    gl_.UniformMatrix4fv(shader_.Uniform("viewProjection"), 1, GL_FALSE, viewProjection.data());
    triangles_.Draw(vertices_.data(), vertices_.size());
    fill_.CountDraw();
    for (size_t i = 0; fill_.counting() && i + 2 < vertices_.size(); i += 3) {
        const auto at = [&](size_t k) {
            return Vector3(vertices_[k].x, vertices_[k].y, vertices_[k].z);
        };
        fill_.Add(viewProjection, at(i), at(i + 1), at(i + 2));
    }
    // Clearing the depth buffer obeys this mask too, so left off it would keep the next clear from
    // working.
    gl_.DepthMask(GL_TRUE);
}

}  // namespace engine::backend
