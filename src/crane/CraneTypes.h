// The crane subsystem's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterCraneTypes(TypeRegistry& registry);

}  // namespace dd
