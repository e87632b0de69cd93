// The registration of the handlers' common base, so the event system finds a handler by its registered type.
#include "platform/engine/ui/PointerHandler.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void PointerHandler::Describe(TypeRegistry& registry) { registry.Component<PointerHandler>("PointerHandler"); }

}  // namespace dd
