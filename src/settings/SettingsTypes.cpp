// The sound and settings subsystem's component names for content.
#include "settings/SettingsTypes.h"

#include "settings/SettingsScript.h"
#include "settings/SoundController.h"
#include "settings/Tutorial.h"

namespace dd {

void RegisterSettingsTypes(TypeRegistry& registry) {
    SoundController::Describe(registry);
    SettingsScript::Describe(registry);
    Tutorial::TutorialParams::Describe(registry);
    Tutorial::Describe(registry);
}

}  // namespace dd
