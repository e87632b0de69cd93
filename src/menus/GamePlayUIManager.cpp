// The gameplay scene's three menu lists and the in-game settings button.
#include "menus/GamePlayUIManager.h"

#include <string>

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "menus/Controls.h"
#include "menus/SharedUI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void GamePlayUIManager::Awake() {
    // Without the splash scene's SharedUI (a gameplay scene started on its own) there is nobody to register with.
    if (SharedUI* shared = SharedUI::Instance.Get()) {
        shared->HideAll();
        shared->gamePlayUIManager = this;
    }
    if (GameObject* hud = GetMenu(PlayerPrefsHandler::HUD)) controls = hud->GetComponent<Controls>();
}

GameObject* GamePlayUIManager::GetMenu(std::string_view menuName) { return FindMenu(allMenus, menuName); }

bool GamePlayUIManager::GetActiveMenu(std::string_view menuName) { return IsMenuActive(allMenus, menuName); }

void GamePlayUIManager::HideAll() { HideMenus(allMenus); }

void GamePlayUIManager::CloseMenu(std::string_view menuToClose) { HideMenus(allMenus, menuToClose); }

GameObject* GamePlayUIManager::GetSubMenu(std::string_view menuName) { return FindMenu(subMenus, menuName); }

void GamePlayUIManager::HideAllSubMenus() { HideMenus(subMenus); }

void GamePlayUIManager::OpenSpecialMenu(std::string_view menuToShow) {
    if (GameObject* menu = GetSpecialMenu(menuToShow)) menu->SetActive(true);
    else Log::Write("No Special Menu Found! " + std::string(menuToShow));
}

GameObject* GamePlayUIManager::GetSpecialMenu(std::string_view menuName) { return FindMenu(specialMenus, menuName); }

void GamePlayUIManager::CloseSpecialMenu(std::string_view menuToClose) { HideMenus(specialMenus, menuToClose); }

void GamePlayUIManager::SettingsBtnClicked() {
    GamePlayManager* level = GamePlayManager::Instance.Get();
    if (!level || !level->IsGameReadyToPlay()) return;
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBtnClickSound();
    if (SharedUI* shared = SharedUI::Instance.Get()) shared->SubMenu(PlayerPrefsHandler::Settings);
    level->SetGameToPlay(1);
    CloseSpecialMenu(PlayerPrefsHandler::CurrencyCounter);
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRectBanner();
}

void GamePlayUIManager::Describe(TypeRegistry& registry) {
    registry.Component<GamePlayUIManager>("GamePlayUIManager")
        .Field("allMenus", &GamePlayUIManager::allMenus)
        .Field("subMenus", &GamePlayUIManager::subMenus)
        .Field("specialMenus", &GamePlayUIManager::specialMenus)
        .Field("controls", &GamePlayUIManager::controls)
        .Method("GetMenu", &GamePlayUIManager::GetMenu)
        .Method("GetActiveMenu", &GamePlayUIManager::GetActiveMenu)
        .Method("HideAll", &GamePlayUIManager::HideAll)
        .Method("CloseMenu", &GamePlayUIManager::CloseMenu)
        .Method("GetSubMenu", &GamePlayUIManager::GetSubMenu)
        .Method("HideAllSubMenus", &GamePlayUIManager::HideAllSubMenus)
        .Method("OpenSpecialMenu", &GamePlayUIManager::OpenSpecialMenu)
        .Method("GetSpecialMenu", &GamePlayUIManager::GetSpecialMenu)
        .Method("CloseSpecialMenu", &GamePlayUIManager::CloseSpecialMenu)
        .Method("SettingsBtnClicked", &GamePlayUIManager::SettingsBtnClicked);
}

}  // namespace dd
