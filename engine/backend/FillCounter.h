#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine::backend {

// Adds up the screen area a frame's triangles shade, as the rasteriser meets them: each
// triangle clipped to the near plane, the viewport and the scissor box. Over the screen's area
// that is the frame's overdraw, the shading work the fill rate pays for (a fragment that the
// shader later discards costs as much as one it keeps). Where a shader lets the depth test
// come first, only what passes it counts: the counter keeps a coarse depth buffer of its own,
// one depth a cell of kCell pixels, tested at the cells' centres.
// Counting costs a transform of every triangle on the CPU: switched off, only draw calls are
// counted.
class FillCounter {
public:
    static constexpr int kCell = 8;

    bool counting() const { return counting_; }
    void SetCounting(bool counting) { counting_ = counting; }

    // How a triangle meets the depth buffer (less or equal passes).
    enum class Depth {
        kShadesAll,   // untested, or tested after shading (the shader may discard)
        kEarlyTest,   // tested before shading: only what passes is shaded
        kEarlyWrite,  // the same, and what passes hides what comes after it behind it
    };

    void Begin(int width, int height);

    // A triangle in screen pixels.
    void Add(Vector2 a, Vector2 b, Vector2 c, const std::optional<Rect>& scissor);
    // A triangle in model space, drawn through `modelViewProjection`.
    void Add(const Matrix4x4& modelViewProjection, Vector3 a, Vector3 b, Vector3 c,
             Depth depth = Depth::kShadesAll);
    // The depth buffer set to the near plane over a screen rectangle: the cells whose centres
    // it holds hide whatever is tested against them.
    void Occlude(const Rect& box);
    // One draw call more.
    void CountDraw() { ++draws_; }

    double pixels() const { return pixels_; }
    double screenPixels() const { return static_cast<double>(width_) * height_; }
    // Pixels drawn per pixel of the screen.
    double overdraw() const { return screenPixels() > 0 ? pixels_ / screenPixels() : 0.0; }
    int draws() const { return draws_; }

private:
    // The share of a screen triangle (z: depth from 0 near to 1 far) that passes the depth
    // test, writing what passes when `write`; 1 for one too small to cover a cell's centre.
    double Passing(Vector3 a, Vector3 b, Vector3 c, bool write);

    bool counting_ = true;
    int width_ = 0;
    int height_ = 0;
    double pixels_ = 0;
    int draws_ = 0;
    int columns_ = 0;
    std::vector<float> depth_;
};

}  // namespace engine::backend
