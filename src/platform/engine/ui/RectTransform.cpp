// Anchor arithmetic of UI rectangles.
#include "platform/engine/ui/RectTransform.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void RectTransform::Place(glm::vec2 parentMin, glm::vec2 parentMax, glm::vec2& min, glm::vec2& max) const {
    const glm::vec2 parentSize = parentMax - parentMin;
    const glm::vec2 anchorLow = parentMin + parentSize * anchorMin;
    const glm::vec2 anchorHigh = parentMin + parentSize * anchorMax;
    // Anchors that coincide make sizeDelta the whole size; anchors apart make it a margin. In a
    // parent spanning 0 to 200, anchors 0 and 1 with sizeDelta -20 give size 180; pivot 0.5 and no
    // offset put the pivot at 100, so the rectangle runs from 10 to 190.
    const glm::vec2 size = anchorHigh - anchorLow + sizeDelta;
    const glm::vec2 pivotAt = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    min = pivotAt - size * pivot;
    max = min + size;
}

void RectTransform::Describe(TypeRegistry& registry) {
    registry.Component<RectTransform, Component>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace dd
