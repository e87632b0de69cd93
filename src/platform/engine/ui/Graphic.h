// Graphic: what Image and Text share — a colour (alpha included), whether it catches pointers, and the
// quads it adds to the UI draw list for its object's rectangle. A Behaviour, so disabling it hides it.
// It keeps the quads it laid out last and appends them again while its space, its colour and what its kind
// draws from stay the same, so a HUD that does not change costs a copy per frame. Owned by its GameObject;
// drawn by the canvas walk (BuildUiDrawList).
#pragma once

#include "platform/engine/math/Color.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/engine/render/UiDrawList.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {

class TypeRegistry;

class Graphic : public Behaviour {
public:
    Color color;                // multiplies the picture; animations fade it through color.a
    bool raycastTarget = true;  // catches pointers inside its rectangle (and so hides what lies behind)

    // Appends this graphic's quads laid out in `space`: the kept ones, or new ones when anything they are made
    // from changed since they were laid out.
    void Draw(const UiSpace& space, UiDrawList& out);

    // A button's state shows as a tint on its graphic, on top of `color`.
    void SetTint(Color tint) { _tint = tint; }
    Color DrawColor() const { return {color.r * _tint.r, color.g * _tint.g, color.b * _tint.b, color.a * _tint.a}; }

    static void Describe(TypeRegistry& registry);

protected:
    // Whether what this kind draws from, beyond the space and the colour, differs from what the kept quads were
    // laid out from; it notes the new state, so it answers true once per change.
    virtual bool Changed() = 0;
    // Appends the quads of this kind for `space` in colour `c` (its alpha above 0).
    virtual void Layout(const UiSpace& space, Color c, UiDrawList& out) = 0;

private:
    Color _tint;
    UiDrawList _kept;  // the quads laid out last, for the space and colour below
    UiSpace _keptSpace;
    Color _keptColor;
    bool _laidOut = false;
};

}  // namespace dd
