#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"

namespace content {

// Lays its object's active children out in rows of `columns` cells, centred across the
// rectangle and from its top down; with `columns` 0 they all go in one centred row. Screens
// fill such rows at run time (colour pickers, store items), so the layout follows each frame.
class CellLayout : public engine::Behaviour {
public:
    CellLayout() = default;
    CellLayout(const CellLayout&) = default;

    engine::Vector2 cellSize{100, 100};
    float spacing = 16;
    int columns = 0;

    // Places the children now.
    void Arrange();

protected:
    void LateUpdate() override { Arrange(); }
};

}  // namespace content
