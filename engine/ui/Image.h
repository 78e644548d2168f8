#pragma once

#include <memory>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace engine {

// A sprite drawn over the element's rectangle, tinted by its colour; without a sprite, a plain
// rectangle of the colour. A filled image draws only the fraction fillAmount of itself; a
// sliced one keeps its sprite's border at its own size and stretches only the middle, so
// rounded corners stay round at any size.
class Image : public Graphic {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
    // Values of fillOrigin for each fill method.
    enum class OriginHorizontal { Left = 0, Right = 1 };
    enum class OriginVertical { Bottom = 0, Top = 1 };
    enum class Origin90 { BottomLeft = 0, TopLeft = 1, TopRight = 2, BottomRight = 3 };
    enum class Origin180 { Bottom = 0, Left = 1, Top = 2, Right = 3 };
    enum class Origin360 { Bottom = 0, Right = 1, Top = 2, Left = 3 };

    Image() = default;
    Image(const Image&) = default;

    std::shared_ptr<Sprite> sprite;
    // Drawn in place of `sprite` while set.
    std::shared_ptr<Sprite> overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Radial fills sweep clockwise on the screen when true.
    bool fillClockwise = true;
    // Draws the sprite at its own aspect ratio, as large as fits, placed by the pivot.
    bool preserveAspect = false;

    const std::shared_ptr<Sprite>& activeSprite() const {
        return overrideSprite ? overrideSprite : sprite;
    }

    // Clamped to 0..1; not a number is rejected.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    // One of the origin values of the fill method: 0 or 1 for Horizontal and Vertical, 0 to 3
    // for the radial fills (checked when drawn). Outside 0..3 is rejected.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);

    // Sizes the rectangle to the active sprite's pixels at the canvas's reference density;
    // the anchors are joined at anchorMin first. Nothing happens without a sprite.
    void SetNativeSize();

    // The part of the rectangle the sprite covers, in the element's own space.
    Rect drawingRect() const;

    void PopulateMesh(std::vector<UIVertex>& triangles) const override;

private:
    void PopulateSliced(std::vector<UIVertex>& triangles, const Rect& area) const;

    float fillAmount_ = 1.0f;
    int fillOrigin_ = 0;
};

}  // namespace engine
