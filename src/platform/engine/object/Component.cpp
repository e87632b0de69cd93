// Type tests of components by their registered types.
#include "platform/engine/object/Component.h"

#include "platform/engine/object/TypeInfo.h"

namespace dd {

int IsOfType(const Component& component, const TypeInfo& type) {
    const TypeInfo& own = *component.Type();
    if (own.registry != type.registry) return -1;
    return own.IsA(type) ? 1 : 0;
}

}  // namespace dd
