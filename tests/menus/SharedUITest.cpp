// The persistent menu registry: showing menus by name over the shared and the gameplay lists, sub-menus, the
// reloaded gameplay scene, the next scene to open and the two links.
#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "menus/GamePlayUIManager.h"
#include "menus/MenusWorld.h"
#include "menus/SharedUI.h"
#include "platform/engine/object/TypeInfo.h"

namespace dd {
namespace {

class SharedUITest : public MenusWorldTest {};

TEST_F(SharedUITest, ItWakesAsInstanceShowsTheFirstLoadingMenuAndOutlivesTheSplashScene) {
    OpenSplash();
    SharedUI& shared = Shared();
    EXPECT_EQ(&shared.gameObject(), &Object("SharedUI"));
    EXPECT_TRUE(Shown("SharedUI/Loading"));
    EXPECT_FALSE(Shown("SharedUI/LoadingCopy"));  // a later entry of the same name is never shown
    EXPECT_FALSE(shared.gamePlayUIManager);
    EXPECT_EQ(shared.sceneIndexToOpen, 1);

    OpenGamePlay();
    EXPECT_EQ(SharedUI::Instance.Get(), &shared);
    // The gameplay registry registered on waking and hid the loading screen.
    EXPECT_EQ(shared.gamePlayUIManager.Get(), Object("UIManager").GetComponent<GamePlayUIManager>());
    EXPECT_FALSE(Shown("SharedUI/Loading"));
}

TEST_F(SharedUITest, LinksLeftEmptyComeFromTheBuildConfiguration) {
    OpenSplash();
    EXPECT_EQ(Shared().privacyPolicyLink, kPrivacyLink);
    EXPECT_EQ(Shared().moreGamesLink, kMoreGamesLink);
}

TEST_F(SharedUITest, LinksConfiguredOnTheSceneAreKept) {
    OpenSplash(R"(, "privacyPolicyLink": "https://own.test/privacy", "moreGamesLink": "https://own.test/games")");
    EXPECT_EQ(Shared().privacyPolicyLink, "https://own.test/privacy");
    EXPECT_EQ(Shared().moreGamesLink, "https://own.test/games");
}

TEST_F(SharedUITest, InTheSplashSceneMenusAreFoundInTheSharedListOnly) {
    OpenSplash();
    SharedUI& shared = Shared();
    shared.SwitchMenu("Shop");
    EXPECT_TRUE(Shown("SharedUI/Shop"));
    EXPECT_FALSE(Shown("SharedUI/Loading"));

    // Names are exact and case-sensitive; a miss leaves every menu hidden.
    for (const char* name : {"Nowhere", "shop", ""}) {
        SCOPED_TRACE(name);
        shared.SwitchMenu("Shop");
        shared.SwitchMenu(name);
        EXPECT_EQ(LogCount(std::string("No Menu Found! ") + name), 1);
        for (const char* menu : {"SharedUI/Loading", "SharedUI/Shop", "SharedUI/LoadingCopy", "SharedUI/SharedHUD"})
            EXPECT_FALSE(Shown(menu)) << menu;
    }

    // Without a gameplay registry there are no sub-menus: nothing opens, nothing closes, nothing is logged.
    shared.SwitchMenu("Loading");
    const size_t lines = log.Lines().size();
    shared.SubMenu("Settings");
    shared.CloseSubMenu();
    EXPECT_EQ(log.Lines().size(), lines);
    EXPECT_TRUE(Shown("SharedUI/Loading"));
}

TEST_F(SharedUITest, GameplayMenusWinOverSharedOnesOfTheSameName) {
    OpenSplash();
    OpenGamePlay();
    for (const char* name : {"Shop", "HUD"}) {
        SCOPED_TRACE(name);
        Shared().SwitchMenu(name);
        EXPECT_TRUE(Shown(std::string("Canvas/") + name));
        EXPECT_FALSE(Shown("SharedUI/Shop"));
        EXPECT_FALSE(Shown("SharedUI/SharedHUD"));
    }
    // A name only the shared list has is still found, and the gameplay menu goes.
    Shared().SwitchMenu("Loading");
    EXPECT_TRUE(Shown("SharedUI/Loading"));
    EXPECT_FALSE(Shown("Canvas/HUD"));
}

TEST_F(SharedUITest, SwitchingToTheMenuAlreadyShowingLogsItsNameAndHidesNothing) {
    OpenSplash();
    OpenGamePlay();
    SharedUI& shared = Shared();
    shared.SwitchMenu("HUD");
    shared.SubMenu("Settings");
    Object("Canvas/LevelComplete").SetActive(true);  // a popup opened over the HUD by other means
    shared.SwitchMenu("HUD");
    EXPECT_EQ(LogCount("HUD"), 1);
    for (const char* menu : {"Canvas/HUD", "Canvas/Settings", "Canvas/LevelComplete", "Canvas/CurrencyCounter"})
        EXPECT_TRUE(Shown(menu)) << menu;

    // Any entry of the name counts as showing, not only the first.
    shared.SwitchMenu("LevelComplete");
    Object("Canvas/LevelFailCopy").SetActive(true);
    shared.SwitchMenu("LevelFail");
    EXPECT_EQ(LogCount("LevelFail"), 1);
    EXPECT_FALSE(Shown("Canvas/LevelFail"));
    EXPECT_TRUE(Shown("Canvas/LevelComplete"));
}

TEST_F(SharedUITest, MainMenuSwitchesLeaveTheCoinOverlayAsItWas) {
    OpenSplash();
    OpenGamePlay();
    GamePlayUIManager& gameplay = *Shared().gamePlayUIManager;
    for (bool overlay : {true, false}) {
        SCOPED_TRACE(overlay);
        if (overlay) gameplay.OpenSpecialMenu("CurrencyCounter");
        else gameplay.CloseSpecialMenu("CurrencyCounter");
        for (const char* menu : {"HUD", "LevelComplete", "Garage", "Nowhere", "Loading"}) {
            Shared().SwitchMenu(menu);
            EXPECT_EQ(Shown("Canvas/CurrencyCounter"), overlay) << menu;
        }
    }
}

TEST_F(SharedUITest, SubMenusOpenOneAtATimeOverTheMainMenu) {
    OpenSplash();
    OpenGamePlay();
    SharedUI& shared = Shared();
    shared.SwitchMenu("HUD");
    shared.SubMenu("Settings");
    EXPECT_TRUE(Shown("Canvas/HUD"));
    EXPECT_TRUE(Shown("Canvas/Settings"));

    shared.SubMenu("Exit");
    EXPECT_TRUE(Shown("Canvas/Exit"));
    EXPECT_FALSE(Shown("Canvas/Settings"));

    // A sub-menu name that is not listed closes the open one and says nothing; main menus are no sub-menus.
    const size_t lines = log.Lines().size();
    for (const char* name : {"settings", "HUD"}) {
        shared.SubMenu(name);
        EXPECT_FALSE(Shown("Canvas/Exit")) << name;
        EXPECT_FALSE(Shown("Canvas/Settings")) << name;
    }
    EXPECT_EQ(log.Lines().size(), lines);
    EXPECT_TRUE(Shown("Canvas/HUD"));

    shared.SubMenu("Settings");
    shared.CloseSubMenu();
    EXPECT_FALSE(Shown("Canvas/Settings"));
    EXPECT_TRUE(Shown("Canvas/HUD"));
}

TEST_F(SharedUITest, TheRegistryOfAReloadedGameplaySceneIsTheOneAddressed) {
    // The new scene's registry registers itself when it wakes; a reference lost anyway is looked up again.
    for (bool forgetReference : {false, true}) {
        SCOPED_TRACE(forgetReference);
        if (!SharedUI::Instance) OpenSplash();
        OpenGamePlay();
        Ref<GameObject> oldHud = &Object("Canvas/HUD");
        OpenGamePlay();
        ASSERT_FALSE(oldHud);
        if (forgetReference) Shared().gamePlayUIManager = nullptr;
        Shared().SwitchMenu("HUD");
        EXPECT_TRUE(Shown("Canvas/HUD"));
        EXPECT_EQ(Shared().gamePlayUIManager.Get(), Object("UIManager").GetComponent<GamePlayUIManager>());
        EXPECT_EQ(LogCount("No Menu Found! HUD"), 0);
    }
}

TEST_F(SharedUITest, TheNextSceneIndexTakesAnIndexOrOneOfTheTwoSceneNames) {
    OpenSplash();
    SharedUI& shared = Shared();
    struct Case {
        int before;
        std::string name;
        int after;
    };
    for (const Case& c : {Case{1, "MySplash", 0}, Case{0, "GamePlay", 1}, Case{0, "gameplay", 0}, Case{1, "", 1},
                          Case{0, "Level1", 0}}) {
        SCOPED_TRACE(c.name);
        shared.SetNextSceneIndex(c.before);
        EXPECT_EQ(shared.GetNextSceneIndex(), c.before);
        shared.SetNextSceneIndex(std::string_view(c.name));
        EXPECT_EQ(shared.GetNextSceneIndex(), c.after);
    }

    // Content reaches both forms: by index, and by name under a name of its own.
    const TypeInfo& type = *shared.Type();
    ASSERT_NE(type.FindMethod("SetNextSceneIndex", true), nullptr);
    EXPECT_EQ(type.FindMethod("SetNextSceneIndex", true)->parameters[0].kind, ValueKind::Int);
    ASSERT_NE(type.FindMethod("SetNextSceneIndexByName", true), nullptr);
    EXPECT_EQ(type.FindMethod("SetNextSceneIndexByName", true)->parameters[0].kind, ValueKind::String);
}

TEST_F(SharedUITest, SwitchSceneLoadsTheChosenSceneAndTheDelayedFormWaitsTwoSeconds) {
    OpenSplash();
    Shared().SetNextSceneIndex("GamePlay");
    Shared().SwitchScene();
    Step(1);
    EXPECT_EQ(world.activeScene().name(), "GamePlay");

    Shared().SetNextSceneIndex(0);
    Shared().StartCoroutine(Shared().DelayToSwitchScene());
    RunFor(1.9);
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    RunFor(0.2);
    EXPECT_EQ(world.activeScene().buildIndex(), 0);
}

}  // namespace
}  // namespace dd
