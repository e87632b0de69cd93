// GridLayout: lays out the active children of its UI object in rows of equal cells, from the top left, left to
// right: each child's RectTransform is set to its cell. Inactive children take no cell, so a pooled list shows
// without gaps. Uses LateUpdate (the layout of this frame's children, before the canvas draws them). Owned by its
// GameObject.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;

class GridLayout : public Behaviour {
public:
    glm::vec2 cellSize{100.0f, 100.0f};  // canvas units
    glm::vec2 spacing{0.0f, 0.0f};       // between cells, canvas units
    int columns = 1;                     // cells per row (at least 1)

    void LateUpdate() override;

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
