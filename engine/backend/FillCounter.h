#pragma once

#include <cstdint>
#include <optional>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::backend {

// Adds up the screen area a frame's triangles cover, as the rasteriser meets them: each
// triangle clipped to the near plane, the viewport and the scissor box. Over the screen's area
// that is the frame's overdraw, the shading work the fill rate pays for (a fragment that the
// shader later discards costs as much as one it keeps).
class FillCounter {
public:
    void Begin(int width, int height);

    // A triangle in screen pixels.
    void Add(Vector2 a, Vector2 b, Vector2 c, const std::optional<Rect>& scissor);
    // A triangle in model space, drawn through `modelViewProjection`.
    void Add(const Matrix4x4& modelViewProjection, Vector3 a, Vector3 b, Vector3 c);
    // One draw call more.
    void CountDraw() { ++draws_; }

    double pixels() const { return pixels_; }
    double screenPixels() const { return static_cast<double>(width_) * height_; }
    // Pixels drawn per pixel of the screen.
    double overdraw() const { return screenPixels() > 0 ? pixels_ / screenPixels() : 0.0; }
    int draws() const { return draws_; }

private:
    int width_ = 0;
    int height_ = 0;
    double pixels_ = 0;
    int draws_ = 0;
};

}  // namespace engine::backend
