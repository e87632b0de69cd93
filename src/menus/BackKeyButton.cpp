// The back key's button marker.
#include "menus/BackKeyButton.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void BackKeyButton::Describe(TypeRegistry& registry) { registry.Component<BackKeyButton, Component>("BackKeyButton"); }

}  // namespace dd
