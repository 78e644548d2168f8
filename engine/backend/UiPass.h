#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/Draw2D.h"
#include "engine/backend/ScreenFade.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/UIVertex.h"

namespace engine {
class World;
}  // namespace engine

namespace engine::backend {

// Draws the world's overlay canvases from their walk (CanvasWalk), lowest sorting order first,
// each in scene order: images with their sprites and fills, plain graphics, texts; clipped by
// the RectMask2Ds above them.
class UiPass {
public:
    // Before anything of the frame is drawn: the topmost plain translucent layer over the
    // whole `width` x `height` screen (a dim behind a panel), which Draw then leaves out and
    // draws what lies under it faded instead; no fade without one.
    ScreenFade FindCover(World& world, int width, int height);
    void Draw(World& world, Draw2D& draw);

private:
    // Whether the entry is a plain translucent quad over the whole screen, and its colour.
    std::optional<Color> CoverColour(const CanvasWalk::Entry& entry, int width, int height);

    static constexpr size_t kNoCover = static_cast<size_t>(-1);
    size_t cover_ = kNoCover;
    ScreenFade fade_;
    std::vector<UIVertex> local_;
    // Each problem is logged once, not every frame.
    std::set<std::string> reported_;
    std::vector<Vertex2D> screen_;
};

}  // namespace engine::backend
