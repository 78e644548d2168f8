/*
 * Turns the number of children that take a cell into a place for each, in child order. A first
 * pass counts them, because the width of a short last row depends on the total; a second sets
 * anchors, size and position. Both use the same filter, so an inactive child or one without a
 * rectangle leaves no gap.
 */
#include "content/CellLayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

void CellLayout::Arrange() {
    auto* self = GetComponent<engine::RectTransform>();
    if (!self)
        return;
    // Two passes over the children rather than a list of them: this runs every frame.
    const auto forEachCell = [this](auto&& visit) {
        for (int i = 0; i < transform().childCount(); ++i) {
            engine::GameObject& child = transform().GetChild(i).gameObject();
            if (child.activeSelf())
                if (auto* rect = child.GetComponent<engine::RectTransform>())
                    visit(*rect);
        }
    };
    int count = 0;
    forEachCell([&](engine::RectTransform&) { ++count; });
    if (count == 0)
        return;
    const int perRow = columns > 0 ? columns : count;
    const float height = self->rect().height;
    int i = 0;
    forEachCell([&](engine::RectTransform& cell) {
        const int row = i / perRow, column = i % perRow;
        ++i;
        // A short last row is centred by itself: 5 cells of width 100 with spacing 16 in 3 columns
        // get x of -116, 0, 116, then -58, 58.
        const int inRow = std::min(perRow, count - row * perRow);
        const float width =
            static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing;
        // With both anchors in one point, the size delta is the cell's whole size and the position
        // is an offset from the parent's middle.
        cell.SetAnchorMin({0.5f, 0.5f});
        cell.SetAnchorMax({0.5f, 0.5f});
        cell.SetPivot({0.5f, 0.5f});
        cell.SetSizeDelta(cellSize);
        const float x =
            -width / 2 + cellSize.x / 2 + static_cast<float>(column) * (cellSize.x + spacing);
        // One row sits on the middle line; more start at the top.
        const float y = columns > 0 ? height / 2 - cellSize.y / 2 -
                                          static_cast<float>(row) * (cellSize.y + spacing)
                                    : 0.0f;
        cell.SetAnchoredPosition({x, y});
    });
}

}  // namespace content
