// The content name of the field-less GameGizmos.
#include "transitions/GameGizmos.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void GameGizmos::Describe(TypeRegistry& registry) { registry.Component<GameGizmos>("GameGizmos"); }

}  // namespace dd
