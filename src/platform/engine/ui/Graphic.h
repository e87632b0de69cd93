// Graphic: what Image and Text share — a colour (alpha included), whether it catches pointers, and the
// quads it adds to the UI draw list for its object's rectangle. A Behaviour, so disabling it hides it.
// Owned by its GameObject; drawn by the canvas walk (BuildUiDrawList).
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class TypeRegistry;
struct UiDrawList;
struct UiSpace;

class Graphic : public Behaviour {
public:
    Color color;                // multiplies the picture; animations fade it through color.a
    bool raycastTarget = true;  // catches pointers inside its rectangle (and so hides what lies behind)

    virtual void Draw(const UiSpace& space, UiDrawList& out) const = 0;

    // A button's state shows as a tint on its graphic, on top of `color`.
    void SetTint(Color tint) { _tint = tint; }
    Color DrawColor() const { return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a}; }

    static void Describe(TypeRegistry& registry);

private:
    Color _tint;
};

}  // namespace dd
