// The menus subsystem's component and record names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterMenusTypes(TypeRegistry& registry);

}  // namespace dd
