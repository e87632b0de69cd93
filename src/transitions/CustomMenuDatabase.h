// CustomMenuDatabase: a data asset ("type": "CustomMenuDatabase") of paths for editor tooling — three scenes to
// open and the folder where character templates are saved. The game never reads it; tools reach it by reflection.
// Owned by the resource cache.
#pragma once

#include <string>

#include "platform/engine/object/Asset.h"

namespace dd {

class TypeRegistry;

// Project paths, relative to the project's root folder.
struct CustomMenusInput {
    std::string ScenePath1 = "content/Scenes/Plugins.json";
    std::string ScenePath2 = "content/Scenes/GamePlay.json";
    std::string ScenePath3 = "content/Scenes/Menu.json";
    std::string PrefabSavePath = "content/Characters/";

    static void Describe(TypeRegistry& registry);
};

class CustomMenuDatabase : public Asset {
public:
    static void Describe(TypeRegistry& registry);

private:
    CustomMenusInput _inputValues;  // made with the asset
};

}  // namespace dd
