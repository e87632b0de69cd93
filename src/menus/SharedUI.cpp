// Showing menus by name across both registries, the next scene to open and the two outside links.
#include "menus/SharedUI.h"

#include <string>

#include "common/PlayerPrefsHandler.h"
#include "menus/GamePlayUIManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/SceneManager.h"
#include "platform/engine/object/TypeRegistry.h"
#include "services/ServicesConfig.h"

namespace dd {

void SharedUI::Awake() {
    Instance = this;
    DontDestroyOnLoad(gameObject());
    // The links are settings: a scene that leaves them empty gets the build's values.
    const ServicesConfig& config = ServicesConfig::Get();
    if (privacyPolicyLink.empty()) privacyPolicyLink = config.privacyPolicyLink;
    if (moreGamesLink.empty()) moreGamesLink = config.moreGamesLink;
    SwitchMenu(PlayerPrefsHandler::Loading);
    HideAllSubMenus();
}

void SharedUI::SwitchMenu(std::string_view menuToShow) {
    // An empty reference is looked up again on each call, so a switch made before the gameplay
    // registry has registered itself can still find it.
    if (!gamePlayUIManager) GetReference();
    // A menu that is already showing is left untouched and so are the others; the call only logs
    // the name.
    if (GetActiveMenu(menuToShow)) {
        Log::Write(menuToShow);
        return;
    }
    // Hiding comes before the lookup, so a misspelt name leaves no main menu on screen, with the
    // log line below as the only trace.
    HideAll();
    GamePlayUIManager* gameplay = gamePlayUIManager.Get();
    // The gameplay scene's list is asked first, so its menu wins when both lists hold the same
    // name. The shared list serves what the scene lacks.
    GameObject* menu = gameplay ? gameplay->GetMenu(menuToShow) : nullptr;
    if (!menu) menu = GetMenu(menuToShow);
    if (menu) {
        menu->SetActive(true);
        return;
    }
    Log::Write("No Menu Found! " + std::string(menuToShow));
}

void SharedUI::SubMenu(std::string_view menuToShow) {
    // Unlike SwitchMenu, this does not look for the registry; until one is registered or found,
    // the call is dropped.
    GamePlayUIManager* gameplay = gamePlayUIManager.Get();
    if (!gameplay) return;
    // Closing the others first keeps a single sub-menu open. An unknown name therefore closes what
    // was open and shows nothing.
    gameplay->HideAllSubMenus();
    if (GameObject* menu = gameplay->GetSubMenu(menuToShow)) menu->SetActive(true);
}

void SharedUI::CloseSubMenu() { HideAllSubMenus(); }

void SharedUI::HideAllSubMenus() {
    if (GamePlayUIManager* gameplay = gamePlayUIManager.Get()) gameplay->HideAllSubMenus();
}

void SharedUI::HideAll() {
    // Covers main menus only: open sub-menus and special overlays stay up through a menu switch.
    if (GamePlayUIManager* gameplay = gamePlayUIManager.Get()) gameplay->HideAll();
    HideMenus(allMenus);
}

bool SharedUI::GetActiveMenu(std::string_view menuName) {
    GamePlayUIManager* gameplay = gamePlayUIManager.Get();
    return (gameplay && gameplay->GetActiveMenu(menuName)) || IsMenuActive(allMenus, menuName);
}

GameObject* SharedUI::GetMenu(std::string_view menuName) { return FindMenu(allMenus, menuName); }

void SharedUI::GetReference() {
    // Build index 1 is the gameplay scene, the same number the name form of SetNextSceneIndex
    // uses. In other scenes the reference is left as it was.
    if (SceneManager::GetActiveScene().buildIndex() == 1) gamePlayUIManager = FindObjectOfType<GamePlayUIManager>();
}

void SharedUI::GameplayUIActivated(GamePlayUIManager* m) { gamePlayUIManager = m; }

void SharedUI::SetNextSceneIndex(int sceneIndex) { sceneIndexToOpen = sceneIndex; }

void SharedUI::SetNextSceneIndex(std::string_view sceneName) {
    // Only these two names are known; another name keeps the index set before, which starts out as
    // 1.
    if (sceneName == PlayerPrefsHandler::Splash) sceneIndexToOpen = 0;
    else if (sceneName == PlayerPrefsHandler::GamePlay) sceneIndexToOpen = 1;
}

void SharedUI::SwitchScene() { SceneManager::LoadScene(sceneIndexToOpen); }

Routine SharedUI::DelayToSwitchScene() {
    // The index is read after the wait, so a SetNextSceneIndex call during the two seconds still
    // changes which scene opens.
    co_await Seconds(2.0);
    SceneManager::LoadScene(sceneIndexToOpen);
}

void SharedUI::Describe(TypeRegistry& registry) {
    registry.Component<SharedUI>("SharedUI")
        .Field("gamePlayUIManager", &SharedUI::gamePlayUIManager)
        .Field("allMenus", &SharedUI::allMenus)
        .Field("sceneIndexToOpen", &SharedUI::sceneIndexToOpen)
        .Field("privacyPolicyLink", &SharedUI::privacyPolicyLink)
        .Field("moreGamesLink", &SharedUI::moreGamesLink)
        .Method("SwitchMenu", &SharedUI::SwitchMenu)
        .Method("SubMenu", &SharedUI::SubMenu)
        .Method("CloseSubMenu", &SharedUI::CloseSubMenu)
        .Method("HideAllSubMenus", &SharedUI::HideAllSubMenus)
        .Method("HideAll", &SharedUI::HideAll)
        .Method("GetActiveMenu", &SharedUI::GetActiveMenu)
        .Method("GetMenu", &SharedUI::GetMenu)
        .Method("GetReference", &SharedUI::GetReference)
        .Method("GameplayUIActivated", &SharedUI::GameplayUIActivated)
        .Method("SetNextSceneIndex", static_cast<void (SharedUI::*)(int)>(&SharedUI::SetNextSceneIndex))
        // Calls pick an overload only by whether they pass an argument, so the name form has its own name.
        .Method("SetNextSceneIndexByName",
                static_cast<void (SharedUI::*)(std::string_view)>(&SharedUI::SetNextSceneIndex))
        .Method("GetNextSceneIndex", &SharedUI::GetNextSceneIndex)
        .Method("SwitchScene", &SharedUI::SwitchScene);
}

}  // namespace dd
