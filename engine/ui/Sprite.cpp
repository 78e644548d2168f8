/*
 * Checks a sprite's region when it is built and its border when it is set, throwing
 * std::invalid_argument on bad values, so the accessors can compute without checks. Both Create
 * overloads end in the constructor, which holds the rules for region, pivot and density. SetBorder
 * measures against the region fixed there.
 */
#include "engine/ui/Sprite.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Sprite(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot, float pixelsPerUnit)
    : texture_(std::move(texture)), rect_(rect), pivot_(pivot), pixelsPerUnit_(pixelsPerUnit) {
    // The parameter has been moved from by now, so the member is tested.
    if (!texture_)
        throw std::invalid_argument("A sprite needs a texture");
    const bool finite = std::isfinite(rect.x) && std::isfinite(rect.y) &&
                        std::isfinite(rect.width) && std::isfinite(rect.height);
    // Edges may touch the texture's: in a 64-pixel-wide texture, x 32 with width 32 passes and
    // width 33 throws.
    if (!finite || !(rect.width > 0.0f) || !(rect.height > 0.0f) || rect.xMin() < 0.0f ||
        rect.yMin() < 0.0f || rect.xMax() > static_cast<float>(texture_->width()) ||
        rect.yMax() > static_cast<float>(texture_->height()))
        throw std::invalid_argument(Format("Sprite rect {0} must lie inside the {1} x {2} texture",
                                           rect, texture_->width(), texture_->height()));
    if (!std::isfinite(pivot.x) || !std::isfinite(pivot.y))
        throw std::invalid_argument(Format("Sprite pivot must be finite, got {0}", pivot));
    // Written as a negation so that not-a-number fails too.
    if (!(pixelsPerUnit > 0.0f) || !std::isfinite(pixelsPerUnit))
        throw std::invalid_argument(
            Format("Sprite pixels per unit must be positive, got {0}", pixelsPerUnit));
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    return std::make_shared<Sprite>(std::move(texture), rect, pivot, pixelsPerUnit);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture) {
    // The constructor's own check would come too late, as the size is read from the texture first.
    if (!texture)
        throw std::invalid_argument("A sprite needs a texture");
    const Rect whole(0.0f, 0.0f, static_cast<float>(texture->width()),
                     static_cast<float>(texture->height()));
    return Create(std::move(texture), whole);
}

void Sprite::SetBorder(Vector4 border) {
    for (int i = 0; i < 4; ++i)
        if (!std::isfinite(border[i]) || border[i] < 0.0f)
            throw std::invalid_argument(
                Format("Sprite border must be finite and not negative, got {0}", border));
    // Opposite edges may use up the whole rect: 10 and 10 fit a width of 20, leaving no middle.
    if (border.x + border.z > rect_.width || border.y + border.w > rect_.height)
        throw std::invalid_argument(Format("Sprite border {0} does not fit in the {1} x {2} sprite",
                                           border, rect_.width, rect_.height));
    // Reached only when every check passed, so a rejected border leaves the previous one in place.
    border_ = border;
}

// A rect at (32, 16) of 64 x 32 pixels in a 128 x 64 texture gives (0.25, 0.25, 0.5, 0.5).
Rect Sprite::uvRect() const {
    const float w = static_cast<float>(texture_->width());
    const float h = static_cast<float>(texture_->height());
    return {rect_.x / w, rect_.y / h, rect_.width / w, rect_.height / h};
}

}  // namespace engine
