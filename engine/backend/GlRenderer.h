#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/backend/Draw2D.h"
#include "engine/backend/FillCounter.h"
#include "engine/backend/GlTextureCache.h"
#include "engine/backend/MeshPass.h"
#include "engine/backend/ParticlePass.h"
#include "engine/backend/Screenshot.h"
#include "engine/backend/TextAtlas.h"
#include "engine/backend/UiPass.h"
#include "engine/core/World.h"

namespace engine::backend {

class SdlWindow;

// Draws a world into a window's frame buffer in the render step of every frame: the main
// camera's meshes and particles, then the canvases, then the overlay (what the platform shows
// over the game, such as ads). Made, it is the current graphics device's owner; it puts the
// previous device back when it goes. Swapping is left to the frame loop, so that a screenshot
// can read the frame first.
class GlRenderer : public IFrameSystem {
public:
    struct Opened {
        std::unique_ptr<GlRenderer> renderer;
        std::string error;
    };
    static Opened Open(World& world, SdlWindow& window);

    ~GlRenderer() override;
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    void Render() override;
    // Draws the world as it stands, inside or outside a frame.
    void DrawFrame();
    // Off, frames are not drawn (textures still reach the GPU as they are applied).
    bool drawing() const { return drawing_; }
    void SetDrawing(bool drawing) { drawing_ = drawing; }

    using Overlay = std::function<void(Draw2D&)>;
    void SetOverlay(Overlay overlay) { overlay_ = std::move(overlay); }

    // The frame drawn last, while it has not been swapped away.
    Screenshot Capture() const;

    GlTextureCache& textures() { return *textures_; }
    // What the frame drawn last cost: its draw calls and the pixels its triangles cover.
    // Pixels are counted only when asked for (tests, benches); draw calls always.
    const FillCounter& fill() const { return fill_; }
    void SetCountingFill(bool counting) { fill_.SetCounting(counting); }

private:
    GlRenderer(World& world, SdlWindow& window) : world_(world), window_(window) {
        fill_.SetCounting(false);
    }

    World& world_;
    SdlWindow& window_;
    std::shared_ptr<IGraphicsDevice> previousDevice_;
    std::shared_ptr<GlTextureCache> textures_;
    std::unique_ptr<TextAtlas> atlas_;
    std::unique_ptr<MeshPass> meshPass_;
    std::unique_ptr<ParticlePass> particlePass_;
    std::unique_ptr<Draw2D> draw2D_;
    UiPass uiPass_;
    Overlay overlay_;
    FillCounter fill_;
    bool drawing_ = true;
};

}  // namespace engine::backend
