// GamePlayUIManager: the gameplay scene's menu registry — main menus (one shown at a time through SharedUI),
// sub-menus over them (one at a time) and special overlays that main-menu switches leave alone; and the in-game
// settings button; and the back key (Escape on the desktop), which closes the top open menu through its
// BackKeyButton or, on the HUD of a running level, opens the pause popup. Uses Awake (registers with SharedUI, takes
// the HUD's Controls) and Update (the back key). Owned by its scene object.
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
    void Update() override;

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
    // The back key: an open sub-menu, else the shown main menu, is closed by pressing its BackKeyButton; on the
    // HUD of a running level the pause popup opens instead.
    void Back();
    // The pause popup: shown over a running level, which it holds still like the settings panel; RESUME goes back.
    void PauseGame();
    void ResumeGame();

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
