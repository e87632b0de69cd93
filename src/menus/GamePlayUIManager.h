// GamePlayUIManager: the gameplay scene's menu registry — main menus (one shown at a time through SharedUI),
// sub-menus over them (one at a time) and special overlays that main-menu switches leave alone; and the in-game
// settings button. Uses Awake (registers with SharedUI, takes the HUD's Controls). Owned by its scene object.
#pragma once

#include <string_view>
#include <vector>

#include "menus/AllMenus.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class Controls;

class GamePlayUIManager : public Behaviour {
public:
    std::vector<AllMenus> allMenus;      // must hold "HUD"
    std::vector<AllMenus> subMenus;      // "Settings", "Exit"
    std::vector<AllMenus> specialMenus;  // "CurrencyCounter"
    Ref<Controls> controls;              // the HUD's, taken when this object wakes

    void Awake() override;

    GameObject* GetMenu(std::string_view menuName);
    bool GetActiveMenu(std::string_view menuName);
    void HideAll();
    void CloseMenu(std::string_view menuToClose);
    GameObject* GetSubMenu(std::string_view menuName);
    void HideAllSubMenus();
    void OpenSpecialMenu(std::string_view menuToShow);
    GameObject* GetSpecialMenu(std::string_view menuName);
    void CloseSpecialMenu(std::string_view menuToClose);
    void SettingsBtnClicked();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
