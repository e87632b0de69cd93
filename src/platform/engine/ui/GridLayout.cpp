// Cell placement of a grid: anchored at the parent's top left, cell k in row k / columns and column k % columns.
#include "platform/engine/ui/GridLayout.h"

#include <algorithm>

#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {

// Rewrites the anchors, size and position of the child rectangles on every LateUpdate, so values
// set on them elsewhere do not last. Children that are inactive or have no RectTransform take no
// cell, and those after them close the gap.
void GridLayout::LateUpdate() {
    // At least one column, or the % and / below would divide by zero.
    const int perRow = std::max(columns, 1);
    const glm::vec2 step = cellSize + spacing;
    int cell = 0;
    for (int i = 0; i < transform().childCount(); ++i) {
        GameObject& child = transform().GetChild(i).gameObject();
        RectTransform* rect = child.activeSelf() ? child.GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = rect->pivot = {0.0f, 1.0f};
        rect->sizeDelta = cellSize;
        // With 3 columns, cell 4 goes to column 1, row 1; y is negated because rows run downwards.
        rect->anchoredPosition = {static_cast<float>(cell % perRow) * step.x,
                                  -static_cast<float>(cell / perRow) * step.y};
        ++cell;
    }
}

void GridLayout::Describe(TypeRegistry& registry) {
    registry.Component<GridLayout>("GridLayout")
        .Field("cellSize", &GridLayout::cellSize)
        .Field("spacing", &GridLayout::spacing)
        .Field("columns", &GridLayout::columns);
}

}  // namespace dd
