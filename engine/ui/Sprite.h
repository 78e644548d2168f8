#pragma once

#include <memory>
#include <string>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture2D;

// A region of a texture drawn by UI images. Sprites are shared assets, held by
// std::shared_ptr; the region, pivot and density are fixed at creation, the name and the
// slicing border are free.
class Sprite {
public:
    // `rect` is in texture pixels and must lie inside the texture with a positive size;
    // `pivot` is normalized over the rect; `pixelsPerUnit` must be positive. Throws
    // std::invalid_argument otherwise.
    Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot = {0.5f, 0.5f},
           float pixelsPerUnit = 100.0f);

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture);

    std::string name;

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    // In texture pixels.
    Rect rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // In world units: the rect's size divided by pixelsPerUnit.
    Vector2 size() const { return rect_.size() / pixelsPerUnit_; }
    // The rect in texture coordinates (0..1 over the texture).
    Rect uvRect() const;

    // The widths in pixels of the sliced image's unstretched edges: x left, y bottom, z right,
    // w top. Each is finite and not negative, and opposite edges fit in the rect together;
    // anything else is rejected.
    Vector4 border() const { return border_; }
    void SetBorder(Vector4 border);
    bool hasBorder() const { return border_.SqrMagnitude() > 0.0f; }

private:
    std::shared_ptr<Texture2D> texture_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_;
    Vector4 border_;
};

}  // namespace engine
