// The level core's component names for content.
#include "level/LevelTypes.h"

#include "level/GameManager.h"
#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"

namespace dd {

void RegisterLevelTypes(TypeRegistry& registry) {
    GamePlayManager::Describe(registry);
    GameManager::Describe(registry);
    LevelBasedParams::Describe(registry);
}

}  // namespace dd
