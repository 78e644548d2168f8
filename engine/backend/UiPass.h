#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/CoveredQuads.h"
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
    // Before anything of the frame is drawn, over a `width` x `height` screen: the topmost
    // plain translucent layer over all of it (a dim behind a panel), which Draw then leaves
    // out, what lies under it drawn with the fade returned instead (none without one); and
    // the occluders.
    ScreenFade Prepare(World& world, int width, int height);
    // Screen rectangles (whole pixels) that opaque UI quads fill, so nothing of the scene under
    // them shows. A picture's pixels are taken not to change once read.
    const std::vector<Rect>& occluders() const { return occluders_; }
    void Draw(World& world, Draw2D& draw);

private:
    // The opaque quads of the entry (the walk's `index`th) into occluders_.
    void AddOccluders(const CanvasWalk::Entry& entry, size_t index, int width, int height);
    // Whether every texel of `texture` under the texture coordinates `uv` is opaque.
    bool OpaqueTexels(const Texture2D& texture, const Rect& uv);

    // Whether the entry is a plain translucent quad over the whole screen, and its colour.
    std::optional<Color> CoverColour(const CanvasWalk::Entry& entry, int width, int height);

    static constexpr size_t kNoCover = static_cast<size_t>(-1);
    size_t cover_ = kNoCover;
    ScreenFade fade_;
    std::vector<Rect> occluders_;
    // The walk's index of each occluder's entry, in order.
    std::vector<size_t> occluderEntries_;
    // By texture and texel rectangle: a picture's pixels are read once.
    std::map<std::tuple<uint64_t, int, int, int, int>, bool> opaqueTexels_;
    std::vector<UIVertex> local_;
    // Each problem is logged once, not every frame.
    std::set<std::string> reported_;
    std::vector<Vertex2D> screen_;
    CoveredQuads covered_;
    std::vector<Vertex2D> uncovered_;
};

}  // namespace engine::backend
