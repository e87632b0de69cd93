// The missions subsystem's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterMissionsTypes(TypeRegistry& registry);

}  // namespace dd
