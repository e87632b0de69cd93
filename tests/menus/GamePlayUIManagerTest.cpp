// The gameplay scene's menu registry: its three lists and the in-game settings button.
#include <gtest/gtest.h>

#include <array>

#include "level/GamePlayManager.h"
#include "menus/Controls.h"
#include "menus/GamePlayUIManager.h"
#include "menus/MenusWorld.h"
#include "menus/SharedUI.h"

namespace dd {
namespace {

class GamePlayUIManagerTest : public MenusWorldTest {
protected:
    void SetUp() override { OpenSplash(); }
};

TEST_F(GamePlayUIManagerTest, TheGameplayRegistryTakesTheHudControlsAndKeepsItsListsApart) {
    OpenGamePlay();
    GamePlayUIManager& gameplay = *Shared().gamePlayUIManager;
    EXPECT_EQ(gameplay.controls.Get(), Object("Canvas/HUD").GetComponent<Controls>());

    // Each look-up reads its own list only, exactly by name, and the first entry of a name wins.
    EXPECT_EQ(gameplay.GetMenu("LevelFail"), &Object("Canvas/LevelFail"));
    EXPECT_EQ(gameplay.GetMenu("Settings"), nullptr);
    EXPECT_EQ(gameplay.GetMenu("hud"), nullptr);
    EXPECT_EQ(gameplay.GetSubMenu("Exit"), &Object("Canvas/Exit"));
    EXPECT_EQ(gameplay.GetSubMenu("CurrencyCounter"), nullptr);
    EXPECT_EQ(gameplay.GetSpecialMenu("CurrencyCounter"), &Object("Canvas/CurrencyCounter"));
    EXPECT_EQ(gameplay.GetSpecialMenu("HUD"), nullptr);

    gameplay.OpenSpecialMenu("Coins");
    EXPECT_EQ(LogCount("No Special Menu Found! Coins"), 1);

    // Closing by name closes every entry of that name and nothing else.
    Object("Canvas/LevelFail").SetActive(true);
    Object("Canvas/LevelFailCopy").SetActive(true);
    Object("Canvas/HUD").SetActive(true);
    gameplay.CloseMenu("LevelFail");
    EXPECT_FALSE(Shown("Canvas/LevelFail"));
    EXPECT_FALSE(Shown("Canvas/LevelFailCopy"));
    EXPECT_TRUE(Shown("Canvas/HUD"));

    // HideAll leaves sub-menus and overlays alone.
    Shared().SubMenu("Settings");
    gameplay.HideAll();
    EXPECT_FALSE(Shown("Canvas/HUD"));
    EXPECT_TRUE(Shown("Canvas/Settings"));
    EXPECT_TRUE(Shown("Canvas/CurrencyCounter"));
}

TEST_F(GamePlayUIManagerTest, TheSettingsButtonPausesAStartedLevelOnly) {
    struct Case {
        const char* what;
        int state;  // for SetGameToPlay; -1 leaves the level not started
        bool opens;
    };
    for (const Case& c : {Case{"not started", -1, false}, Case{"started", 0, true}, Case{"paused", 1, false},
                          Case{"over", 2, false}, Case{"complete", 3, false}}) {
        SCOPED_TRACE(c.what);
        OpenGamePlay();
        RunFor(0.2);  // any earlier click has ended
        GamePlayManager& level = Level();
        if (c.state >= 0) level.SetGameToPlay(c.state);
        const auto flags = [&level] {
            return std::array{level.gameStartFlag, level.gamePauseFlag, level.gameOverFlag, level.gameCompleteFlag};
        };
        const auto before = flags();
        const int banners = LogCount("Admob RequestRectBanner");

        Shared().gamePlayUIManager->SettingsBtnClicked();
        EXPECT_EQ(Shown("Canvas/Settings"), c.opens);
        EXPECT_EQ(Shown("Canvas/CurrencyCounter"), !c.opens);
        EXPECT_EQ(LogCount("Admob RequestRectBanner") - banners, c.opens ? 1 : 0);
        EXPECT_EQ(Clicking(), c.opens);
        const std::array<bool, 4> paused{false, true, false, false};
        EXPECT_EQ(flags(), c.opens ? paused : before);
    }
}

}  // namespace
}  // namespace dd
