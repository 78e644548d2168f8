/*
 * Builds the drawing passes over one window's GL context and runs them in a fixed order for each
 * frame. The passes share the texture cache and the fill counter by reference, so both must
 * outlive them. Within a frame the UI is prepared first, because its fade and occluders shape the
 * clear and the scene, though its canvases are drawn after the scene.
 */
#include "engine/backend/GlRenderer.h"

#include <stdexcept>

#include "engine/backend/SdlWindow.h"
#include "engine/render/Camera.h"

namespace engine::backend {

GlRenderer::Opened GlRenderer::Open(World& world, SdlWindow& window) {
    // Owned from the start, so that each early return runs the destructor on whatever has been
    // built so far.
    std::unique_ptr<GlRenderer> renderer(new GlRenderer(world, window));
    const GlFunctions& gl = window.gl();
    TextAtlas::Opened atlas = TextAtlas::Open();
    if (!atlas.atlas)
        return Opened{nullptr, atlas.error};
    renderer->atlas_ = std::move(atlas.atlas);
    renderer->textures_ = std::make_shared<GlTextureCache>(gl);
    // Read before SetCurrent replaces it; the destructor needs it to undo the switch.
    renderer->previousDevice_ = IGraphicsDevice::Current();
    IGraphicsDevice::SetCurrent(renderer->textures_);
    try {
        renderer->meshPass_ = std::make_unique<MeshPass>(gl, *renderer->textures_, renderer->fill_);
        renderer->particlePass_ = std::make_unique<ParticlePass>(gl, renderer->fill_);
        renderer->draw2D_ =
            std::make_unique<Draw2D>(gl, *renderer->textures_, *renderer->atlas_, renderer->fill_);
    } catch (const std::runtime_error& e) {
        // A shader that fails to build throws from its pass's constructor. Leaving here destroys
        // the renderer, which also puts the previous device back.
        return Opened{nullptr, e.what()};
    }
    return Opened{std::move(renderer), {}};
}

GlRenderer::~GlRenderer() {
    // The passes and the atlas free their GL objects while the context is still there.
    draw2D_.reset();
    particlePass_.reset();
    meshPass_.reset();
    atlas_.reset();
    // Only a device that is still current is replaced, so one installed later by someone else
    // stays.
    if (IGraphicsDevice::Current() == textures_)
        IGraphicsDevice::SetCurrent(previousDevice_);
    textures_.reset();
}

void GlRenderer::Render() {
    if (drawing_)
        DrawFrame();
}

void GlRenderer::DrawFrame() {
    const GlFunctions& gl = window_.gl();
    const int width = window_.pixelWidth();
    const int height = window_.pixelHeight();
    fill_.Begin(width, height);
    gl.Viewport(0, 0, width, height);
    // glClear obeys the scissor test and the depth mask, so state left by an earlier draw could
    // otherwise limit the clears below.
    gl.Disable(GL_SCISSOR_TEST);
    gl.DepthMask(GL_TRUE);
    // A dim over the whole screen is folded into what it covers, not drawn over it.
    const ScreenFade fade = uiPass_.Prepare(world_, width, height);
    const Camera* camera = Camera::main();
    const Color clear = fade.Apply(camera ? camera->backgroundColor() : Color(0, 0, 0, 1));
    gl.ClearColor(clear.r, clear.g, clear.b, clear.a);
    gl.ClearDepthf(1);
    gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Where opaque UI will cover the scene, the depth buffer starts at the near plane, so that
    // nothing of the scene is shaded there.
    if (!uiPass_.occluders().empty()) {
        gl.Enable(GL_SCISSOR_TEST);
        gl.ClearDepthf(0);
        for (const Rect& box : uiPass_.occluders()) {
            // The casts cut fractions off: a width of 100.7 clears 100 pixels.
            gl.Scissor(static_cast<GLint>(box.x), static_cast<GLint>(box.y),
                       static_cast<GLsizei>(box.width), static_cast<GLsizei>(box.height));
            gl.Clear(GL_DEPTH_BUFFER_BIT);
            // Mirrors the clear in the counter's own depth buffer, so that hidden pixels are not
            // counted.
            fill_.Occlude(box);
        }
        gl.ClearDepthf(1);
        gl.Disable(GL_SCISSOR_TEST);
    }
    if (camera) {
        meshPass_->Draw(world_, *camera, fade);
        particlePass_->Draw(world_, *camera, fade);
    }
    draw2D_->Begin(width, height);
    uiPass_.Draw(world_, *draw2D_);
    if (overlay_) {
        // Drops any clip the canvases left set, which would otherwise cut the overlay.
        draw2D_->SetClip(std::nullopt);
        overlay_(*draw2D_);
    }
    draw2D_->End();
}

Screenshot GlRenderer::Capture() const {
    return Screenshot::Capture(window_.gl(), window_.pixelWidth(), window_.pixelHeight());
}

}  // namespace engine::backend
