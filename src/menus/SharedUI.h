// SharedUI: the one place that shows menus by name for the whole run — its own shared menus (the "Loading" screen)
// and, while the gameplay scene is loaded, that scene's registry, whose menus win. Keeps the next scene index and
// the two outside links. Uses Awake (becomes Instance, survives scene loads, shows "Loading"). Owned by its object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "menus/AllMenus.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class GamePlayUIManager;

class SharedUI : public Behaviour {
public:
    Ref<GamePlayUIManager> gamePlayUIManager;  // empty outside the gameplay scene
    std::vector<AllMenus> allMenus;
    int sceneIndexToOpen = 1;
    std::string privacyPolicyLink;  // from the services configuration when left empty
    std::string moreGamesLink;
    static inline Ref<SharedUI> Instance;

    void Awake() override;

    void SwitchMenu(std::string_view menuToShow);
    void SubMenu(std::string_view menuToShow);
    void CloseSubMenu();
    void HideAllSubMenus();
    void HideAll();
    bool GetActiveMenu(std::string_view menuName);
    GameObject* GetMenu(std::string_view menuName);
    void GetReference();
    void GameplayUIActivated(GamePlayUIManager* m);
    void SetNextSceneIndex(int sceneIndex);
    void SetNextSceneIndex(std::string_view sceneName);
    int GetNextSceneIndex() { return sceneIndexToOpen; }
    void SwitchScene();
    Routine DelayToSwitchScene();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
