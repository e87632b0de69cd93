// The gameplay scene's three menu lists and the in-game settings button.
#include "menus/GamePlayUIManager.h"

#include <string>

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "menus/BackKeyButton.h"
#include "menus/Controls.h"
#include "menus/SharedUI.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Button.h"

namespace dd {
namespace {

// The front-most shown back button under `object`: the one drawn last, so a popup open inside a menu takes the key
// before the menu's own back button.
BackKeyButton* FrontMostBackButton(const GameObject& object) {
    // An inactive object ends the search for everything beneath it, so a back button on a hidden
    // popup is not found.
    if (!object.activeInHierarchy()) return nullptr;
    const Transform& node = object.transform();
    // Children are tried last to first, and before the object's own component. With children A, B
    // and C, a marker under C wins over one under A, and either wins over a marker on the object
    // itself.
    for (int i = node.childCount() - 1; i >= 0; --i)
        if (BackKeyButton* found = FrontMostBackButton(node.GetChild(i).gameObject())) return found;
    return object.GetComponent<BackKeyButton>();
}

// Presses the back button of the first open menu of `menus` that has one; false when none does.
bool PressBackButton(const std::vector<AllMenus>& menus) {
    for (const AllMenus& entry : menus) {
        // activeSelf reads the menu's own switch only. A menu that is on but sits under a hidden
        // parent passes here and is then dropped by the activeInHierarchy test in
        // FrontMostBackButton.
        if (!entry.menu || !entry.menu->activeSelf()) continue;
        BackKeyButton* marker = FrontMostBackButton(*entry.menu);
        // The marker only says which object is the back button; the press needs a Button on that
        // same object. Without one the search moves on to the next menu instead of using up the
        // key.
        Button* button = marker ? marker->GetComponent<Button>() : nullptr;
        if (!button) continue;
        button->Click();
        return true;
    }
    return false;
}

}  // namespace

void GamePlayUIManager::Awake() {
    // Without the splash scene's SharedUI (a gameplay scene started on its own) there is nobody to register with.
    if (SharedUI* shared = SharedUI::Instance.Get()) {
        // HideAll works on the registry SharedUI holds at this moment. When it holds none yet,
        // only the shared menus, such as the loading screen, are hidden; registering first would
        // hide this scene's own menus as well.
        shared->HideAll();
        shared->gamePlayUIManager = this;
    }
    if (GameObject* hud = GetMenu(PlayerPrefsHandler::HUD)) controls = hud->GetComponent<Controls>();
}

void GamePlayUIManager::Update() {
    if (Input::GetKeyDown(Key::Escape)) Back();
}

GameObject* GamePlayUIManager::GetMenu(std::string_view menuName) { return FindMenu(allMenus, menuName); }

bool GamePlayUIManager::GetActiveMenu(std::string_view menuName) { return IsMenuActive(allMenus, menuName); }

void GamePlayUIManager::HideAll() { HideMenus(allMenus); }

void GamePlayUIManager::CloseMenu(std::string_view menuToClose) { HideMenus(allMenus, menuToClose); }

GameObject* GamePlayUIManager::GetSubMenu(std::string_view menuName) { return FindMenu(subMenus, menuName); }

void GamePlayUIManager::HideAllSubMenus() { HideMenus(subMenus); }

void GamePlayUIManager::OpenSpecialMenu(std::string_view menuToShow) {
    // Other overlays are left as they are, so several special menus can be up at once, unlike
    // sub-menus.
    if (GameObject* menu = GetSpecialMenu(menuToShow)) menu->SetActive(true);
    else Log::Write("No Special Menu Found! " + std::string(menuToShow));
}

GameObject* GamePlayUIManager::GetSpecialMenu(std::string_view menuName) { return FindMenu(specialMenus, menuName); }

void GamePlayUIManager::CloseSpecialMenu(std::string_view menuToClose) { HideMenus(specialMenus, menuToClose); }

void GamePlayUIManager::SettingsBtnClicked() {
    GamePlayManager* level = GamePlayManager::Instance.Get();
    // Checked before the click sound, so the button is silent as well as idle while the level is
    // not ready to play.
    if (!level || !level->IsGameReadyToPlay()) return;
    if (SoundController* sound = SoundController::Instance.Get()) sound->PlayBtnClickSound();
    if (SharedUI* shared = SharedUI::Instance.Get()) shared->SubMenu(PlayerPrefsHandler::Settings);
    // Here 1 holds the level still and 0, passed by ResumeGame, lets it run again.
    level->SetGameToPlay(1);
    // The currency counter is a special menu, which neither SubMenu nor SwitchMenu hides, so it
    // has to be closed by name here.
    CloseSpecialMenu(PlayerPrefsHandler::CurrencyCounter);
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->ShowRectBanner();
}

void GamePlayUIManager::Back() {
    // Sub-menus lie over the main menus and are asked first. The short circuit means that one key
    // press clicks one button at most.
    if (PressBackButton(subMenus) || PressBackButton(allMenus)) return;
    // Reached when no open menu offers a back button. If the HUD is not showing either, as under
    // the loading screen, the key does nothing.
    if (GetActiveMenu(PlayerPrefsHandler::HUD)) PauseGame();
}

void GamePlayUIManager::PauseGame() {
    GamePlayManager* level = GamePlayManager::Instance.Get();
    SharedUI* shared = SharedUI::Instance.Get();
    // Everything needed is checked before anything changes, so the popup cannot open over a level
    // that keeps running.
    if (!level || !shared || !level->IsGameReadyToPlay()) return;
    // This hides the HUD along with the other main menus, which is why ResumeGame has to switch
    // back to it by name.
    shared->SwitchMenu(PlayerPrefsHandler::Pause);
    level->SetGameToPlay(1);
}

void GamePlayUIManager::ResumeGame() {
    GamePlayManager* level = GamePlayManager::Instance.Get();
    SharedUI* shared = SharedUI::Instance.Get();
    // Requiring the pause popup to be open keeps a stray call from setting a level going that is
    // held for another reason, such as the settings panel.
    if (!level || !shared || !GetActiveMenu(PlayerPrefsHandler::Pause)) return;
    shared->SwitchMenu(PlayerPrefsHandler::HUD);
    level->SetGameToPlay(0);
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
        .Method("SettingsBtnClicked", &GamePlayUIManager::SettingsBtnClicked)
        .Method("Back", &GamePlayUIManager::Back)
        .Method("PauseGame", &GamePlayUIManager::PauseGame)
        .Method("ResumeGame", &GamePlayUIManager::ResumeGame);
}

}  // namespace dd
