// RectTransform: where a UI object sits inside its parent's rectangle — anchors (fractions of the
// parent), pivot, anchored position and size delta, in canvas units with y up. Plain data, no callbacks;
// the canvas lays it out each frame (UiLayout). Owned by its GameObject.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Component.h"

namespace dd {

class TypeRegistry;

class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};  // fraction of the parent's rectangle, (0, 0) = bottom left
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};             // fraction of this rectangle that anchoredPosition places
    glm::vec2 anchoredPosition{0.0f, 0.0f};  // pivot offset from the anchors' reference point, canvas units
    glm::vec2 sizeDelta{100.0f, 100.0f};     // size beyond the distance between the anchors, canvas units

    // This rectangle's corners, given the parent's, in the parent's layout space.
    void Place(glm::vec2 parentMin, glm::vec2 parentMax, glm::vec2& min, glm::vec2& max) const;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
