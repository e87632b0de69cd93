// The settings subsystem's component names for content.
#include "settings/SettingsTypes.h"

#include "settings/RateUsHandler.h"
#include "settings/RateUsInvoker.h"
#include "settings/ReviewManger.h"
#include "settings/SettingsScript.h"

namespace dd {

void RegisterSettingsTypes(TypeRegistry& registry) {
    SettingsScript::Describe(registry);
    RateUsInvoker::Describe(registry);
    RateUsHandler::Describe(registry);
    ReviewManger::Describe(registry);
}

}  // namespace dd
