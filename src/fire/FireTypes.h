// The fire-fighting subsystem's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterFireTypes(TypeRegistry& registry);

}  // namespace dd
