#pragma once

#include <set>
#include <string>
#include <vector>

#include "engine/backend/Draw2D.h"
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
    void Draw(World& world, Draw2D& draw);

private:
    std::vector<UIVertex> local_;
    // Each problem is logged once, not every frame.
    std::set<std::string> reported_;
    std::vector<Vertex2D> screen_;
};

}  // namespace engine::backend
