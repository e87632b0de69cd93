// The settings subsystem's component names for content.
#include "settings/SettingsTypes.h"

#include "settings/SettingsScript.h"

namespace dd {

void RegisterSettingsTypes(TypeRegistry& registry) { SettingsScript::Describe(registry); }

}  // namespace dd
