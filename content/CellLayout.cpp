/*
 * Places the active child rectangles in centred rows, overwriting their anchors, pivot, size and
 * position on every call. The cells are gathered first because each row's width depends on how
 * many there are.
 */
#include "content/CellLayout.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace content {

void CellLayout::Arrange() {
    auto* self = GetComponent<engine::RectTransform>();
    if (!self)
        return;
    std::vector<engine::RectTransform*> cells;
    for (int i = 0; i < transform().childCount(); ++i) {
        engine::GameObject& child = transform().GetChild(i).gameObject();
        if (child.activeSelf())
            if (auto* rect = child.GetComponent<engine::RectTransform>())
                cells.push_back(rect);
    }
    if (cells.empty())
        return;
    const int count = static_cast<int>(cells.size());
    const int perRow = columns > 0 ? columns : count;
    const float height = self->rect().height;
    // A short last row is centred by its own width. Five cells of 100 with spacing 16 and 3
    // columns put two in row 1: width 216, so x is -58 and 58; in a height of 400, y is 150 for
    // row 0 and 34 for row 1.
    for (int i = 0; i < count; ++i) {
        const int row = i / perRow, column = i % perRow;
        const int inRow = std::min(perRow, count - row * perRow);
        const float width =
            static_cast<float>(inRow) * cellSize.x + static_cast<float>(inRow - 1) * spacing;
        engine::RectTransform& cell = *cells[static_cast<size_t>(i)];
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
    }
}

}  // namespace content
