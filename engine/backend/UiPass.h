#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/backend/Draw2D.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/UIVertex.h"

namespace engine {
class Canvas;
class GameObject;
class World;
}  // namespace engine

namespace engine::backend {

// Draws the world's overlay canvases, lowest sorting order first, each in scene order: images
// with their sprites and fills, plain graphics, texts; clipped by the RectMask2Ds above them.
class UiPass {
public:
    void Draw(World& world, Draw2D& draw);

private:
    // `canvasScale`: screen pixels per unit of the canvas, which texts are laid out at.
    void Visit(GameObject& object, const Matrix4x4& parentMatrix, const Vector2* parentSize,
               std::optional<Rect> clip, bool isRoot, float canvasScale, Draw2D& draw);

    std::vector<UIVertex> local_;
    // Each problem is logged once, not every frame.
    std::set<std::string> reported_;
    std::vector<Vertex2D> screen_;
    std::vector<Canvas*> canvases_;
};

}  // namespace engine::backend
