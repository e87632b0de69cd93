// The game's shared ground's component names for content.
#include "common/CommonTypes.h"

#include "common/SoundController.h"
#include "common/TriggerVolume.h"

namespace dd {

void RegisterCommonTypes(TypeRegistry& registry) {
    SoundController::Describe(registry);
    TriggerVolume::Describe(registry);
}

}  // namespace dd
