// The transitions subsystem's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterTransitionsTypes(TypeRegistry& registry);

}  // namespace dd
