// Canvas: the root of a UI tree, on a root object. Its children with a RectTransform are laid out in a
// canvas of the reference resolution scaled to the window, and drawn over the 3D scene by the renderer,
// which asks BuildUiDrawList for the quads each frame (frame step 6). Uses Awake. Owned by its GameObject.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;
struct UiDrawList;
class World;

class Canvas : public Behaviour {
public:
    glm::vec2 referenceResolution{1920.0f, 1080.0f};  // canvas units the layout is written for
    int sortingOrder = 0;                             // higher canvases are drawn over lower ones

    // Window pixels per canvas unit: the reference resolution fits the window entirely, so on a window
    // of another shape the canvas grows along one side (2400x1080 gives a 2400x1080 canvas).
    float ScaleFactor() const;
    glm::vec2 Size() const;  // canvas units

    void Awake() override;

    static void Describe(TypeRegistry& registry);
};

// Fills `out` (cleared first) with the quads of every canvas of the world, back to front, in window
// pixels. Allocates only while the list grows beyond what earlier frames needed.
void BuildUiDrawList(World& world, UiDrawList& out);

}  // namespace dd
