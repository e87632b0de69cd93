// Graphic's fields for content (Image and Text add their own).
#include "platform/engine/ui/Graphic.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void Graphic::Describe(TypeRegistry& registry) {
    registry.Component<Graphic>("Graphic")
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace dd
