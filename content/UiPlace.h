#pragma once

#include <optional>

#include "engine/math/Vector2.h"

namespace content {

// A point of the parent's rectangle that a UI element hangs from.
enum class Anchor { Center, Top, Bottom, Left, Right, TopLeft, TopRight, BottomLeft, BottomRight };

// One row of the layout table: the anchor, the offset of the pivot from it (y up) and the
// size, in canvas units of the 720 x 1280 reference. The pivot is the anchor's own point
// unless given.
struct UiPlace {
    UiPlace(Anchor anchor_, engine::Vector2 pos_, engine::Vector2 size_,
            std::optional<engine::Vector2> pivot_ = std::nullopt)
        : anchor(anchor_), pos(pos_), size(size_), pivot(pivot_) {}

    Anchor anchor = Anchor::Center;
    engine::Vector2 pos;
    engine::Vector2 size;
    std::optional<engine::Vector2> pivot;
};

}  // namespace content
