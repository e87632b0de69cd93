// The content name of the field-less CommonOnScreenControl.
#include "transitions/CommonOnScreenControl.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void CommonOnScreenControl::Describe(TypeRegistry& registry) {
    registry.Component<CommonOnScreenControl>("CommonOnScreenControl");
}

}  // namespace dd
