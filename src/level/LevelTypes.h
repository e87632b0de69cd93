// The level core's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterLevelTypes(TypeRegistry& registry);

}  // namespace dd
