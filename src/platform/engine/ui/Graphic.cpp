// Graphic's kept quads and its fields for content (Image and Text add their own).
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void Graphic::Draw(const UiSpace& space, UiDrawList& out) {
    const Color c = DrawColor();
    const bool changed = Changed();  // asked every time: it notes the kind's state
    if (changed || !_laidOut || !(space == _keptSpace) || !(c == _keptColor)) {
        _kept.Clear();
        if (c.a > 0.0f) Layout(space, c, _kept);
        _keptSpace = space;
        _keptColor = c;
        _laidOut = true;
    }
    out.quads.insert(out.quads.end(), _kept.quads.begin(), _kept.quads.end());
}

void Graphic::Describe(TypeRegistry& registry) {
    registry.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace dd
