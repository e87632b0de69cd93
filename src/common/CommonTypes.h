// The game's shared ground's component names for content: the interface sound player every folder calls.
#pragma once

namespace dd {

class TypeRegistry;
void RegisterCommonTypes(TypeRegistry& registry);

}  // namespace dd
