// The content name of the field-less PEDestoryTimed.
#include "transitions/PEDestoryTimed.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void PEDestoryTimed::Describe(TypeRegistry& registry) { registry.Component<PEDestoryTimed>("PEDestoryTimed"); }

}  // namespace dd
