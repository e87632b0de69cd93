// The developer aid that picks the level to play.
#include "level/GameManager.h"

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void GameManager::Awake() { instance = this; }

void GameManager::Start() {
    if (isTesting) PlayerPrefsHandler::currentLevel(levelNo);
}

void GameManager::Describe(TypeRegistry& registry) {
    registry.Component<GameManager>("GameManager")
        .Field("isTesting", &GameManager::isTesting)
        .Field("levelNo", &GameManager::levelNo);
}

}  // namespace dd
