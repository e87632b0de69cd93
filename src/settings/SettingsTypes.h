// The settings subsystem's component names for content.
#pragma once

namespace dd {

class TypeRegistry;

void RegisterSettingsTypes(TypeRegistry& registry);

}  // namespace dd
