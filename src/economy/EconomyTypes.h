// The economy subsystem's component and record names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterEconomyTypes(TypeRegistry& registry);

}  // namespace dd
