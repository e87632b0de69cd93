// SceneManager: scenes by build index (0 "MySplash", 1 "GamePlay") for game code, over the current world.
#pragma once

#include "platform/engine/object/World.h"

namespace dd {

struct SceneManager {
    static void LoadScene(int buildIndex) { World::Current().LoadScene(buildIndex); }
    static Scene& GetActiveScene() { return World::Current().activeScene(); }
};

}  // namespace dd
