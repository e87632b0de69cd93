// The button commands: what each name does when its button is released in a running level, and that every
// release clicks.
#include <gtest/gtest.h>

#include "common/PlayerPrefsHandler.h"
#include "level/GamePlayManager.h"
#include "menus/MenusWorld.h"
#include "menus/SharedUI.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

class OnClickEventsTest : public MenusWorldTest {
protected:
    // A level running with the HUD showing and the "Loud" vehicle driven; no click is playing.
    void SetUp() override {
        OpenSplash();
        OpenGamePlay();
        Play();
    }
    void Play() {
        Level().SetGameToPlay(0);
        Level().currentVehicle = Vehicle("Loud");
        Shared().SwitchMenu("HUD");
        RunFor(0.2);
    }
    VehicleControl* Vehicle(const char* name) {
        return Object(std::string("Vehicles/") + name).GetComponent<VehicleControl>();
    }
    bool LoudMuted() { return Object("Vehicles/Loud").GetComponent<AudioSource>()->mute; }
    int Interstitials() const { return Count("Progression", "AddAdEvent"); }  // no network here: each ask is reported
    // Everything a command may change: the menus, the camera, the level state, the stored level, the vehicle sound.
    std::string Snapshot() {
        std::string state;
        for (const char* path :
             {"SharedUI/Loading", "Canvas/HUD", "Canvas/LevelComplete", "Canvas/LevelFail", "Canvas/Garage",
              "Canvas/Settings", "Canvas/Exit", "Canvas/CurrencyCounter", "PlayerCamera"})
            state += Shown(path) ? '1' : '0';
        GamePlayManager& level = Level();
        for (bool flag : {level.gameStartFlag, level.gamePauseFlag, level.gameOverFlag, level.gameCompleteFlag,
                          level.gameContinueFlag})
            state += flag ? '1' : '0';
        return state + " level " + std::to_string(PlayerPrefsHandler::currentLevel()) + (LoudMuted() ? " muted" : "");
    }
};

TEST_F(OnClickEventsTest, TheCommandRunsWhenTheTouchIsReleasedNotWhenItGoesDown) {
    Button& exit = *Object("Canvas/Buttons/Exit").GetComponent<Button>();
    exit.OnPointerDown({3, {}, false});
    EXPECT_FALSE(Shown("Canvas/Exit"));
    EXPECT_FALSE(Clicking());
    exit.OnPointerUp({3, {}, false});  // released beside the button: still a release
    EXPECT_TRUE(Shown("Canvas/Exit"));
    EXPECT_TRUE(Shown("Canvas/HUD"));
    EXPECT_TRUE(Clicking());
}

TEST_F(OnClickEventsTest, NamesWithoutACommandAndTheActionOfAVehicleWithoutCraneOnlyClick) {
    // "restart" differs from a command in case only; "Unnamed" has no name set; no vehicle carries a crane yet.
    for (const char* name : {"Unnamed", "Play", "restart", "VehicleAction"}) {
        SCOPED_TRACE(name);
        RunFor(0.2);
        const std::string before = Snapshot();
        const size_t lines = log.Lines().size();
        Tap(name);
        EXPECT_TRUE(Clicking());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(log.Lines().size(), lines);
    }
}

TEST_F(OnClickEventsTest, RestartReloadsThroughTheLoadingMenuUnlessTheLevelIsComplete) {
    struct Case {
        const char* what;
        int state;
        bool restarts;
    };
    for (const Case& c :
         {Case{"running", 0, true}, Case{"paused", 1, true}, Case{"failed", 2, true}, Case{"complete", 3, false}}) {
        SCOPED_TRACE(c.what);
        OpenGamePlay();
        Play();
        Level().SetGameToPlay(c.state);
        const std::string before = Snapshot();
        const int asked = Interstitials();
        Tap("Restart");
        EXPECT_EQ(Interstitials() - asked, c.restarts ? 1 : 0);
        if (!c.restarts) {
            EXPECT_EQ(Snapshot(), before);
            continue;
        }
        EXPECT_TRUE(Level().gamePauseFlag);
        EXPECT_FALSE(Level().gameStartFlag || Level().gameOverFlag);
        EXPECT_TRUE(LoudMuted());
        EXPECT_TRUE(Shown("SharedUI/Loading"));
        EXPECT_FALSE(Shown("Canvas/HUD"));
    }
}

TEST_F(OnClickEventsTest, PlayAgainStepsTheStoredLevelBackAndReloads) {
    struct Case {
        int stored;  // what completion stored
        int replayed;
    };
    for (const Case& c : {Case{6, 5}, Case{1, 0}, Case{0, 24}}) {
        SCOPED_TRACE(c.stored);
        OpenGamePlay();
        Play();
        Level().SetGameToPlay(3);
        Shared().SwitchMenu("LevelComplete");
        PlayerPrefsHandler::currentLevel(c.stored);
        const int banners = LogCount("Admob DestroyRectBanner");
        Tap("PlayAgain");
        EXPECT_EQ(PlayerPrefsHandler::currentLevel(), c.replayed);
        EXPECT_EQ(LogCount("Admob DestroyRectBanner") - banners, 1);
        EXPECT_TRUE(Shown("SharedUI/Loading"));
        EXPECT_FALSE(Shown("Canvas/LevelComplete"));
    }
}

TEST_F(OnClickEventsTest, ContinueActsOnceAndThenExcludesPlayAgain) {
    Level().SetGameToPlay(3);
    Shared().SwitchMenu("LevelComplete");
    PlayerPrefsHandler::currentLevel(6);
    Tap("Continue");
    EXPECT_TRUE(Level().gameContinueFlag);
    EXPECT_EQ(LogCount("Admob DestroyRectBanner"), 1);  // the counter's continue step ran
    Tap("Continue");
    Tap("PlayAgain");
    EXPECT_EQ(LogCount("Admob DestroyRectBanner"), 1);
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 6);
    EXPECT_TRUE(Shown("Canvas/LevelComplete"));
    EXPECT_FALSE(Shown("SharedUI/Loading"));
}

TEST_F(OnClickEventsTest, MenuCommandsShowTheirMenus) {
    PlayerPrefsHandler::currentLevel(4);
    Tap("Exit");
    EXPECT_TRUE(Shown("Canvas/Exit"));
    EXPECT_TRUE(Shown("Canvas/HUD"));

    Tap("Garage");
    EXPECT_TRUE(Shown("Canvas/Garage"));
    EXPECT_FALSE(Shown("Canvas/HUD"));
    EXPECT_FALSE(Shown("PlayerCamera"));  // the garage screen brings it back

    Tap("SceneReset");
    EXPECT_TRUE(Shown("SharedUI/Loading"));
    EXPECT_FALSE(Shown("Canvas/Garage"));
    EXPECT_EQ(PlayerPrefsHandler::currentLevel(), 4);
    EXPECT_TRUE(Level().gameStartFlag);  // a scene reset leaves the level state to the reload
}

TEST_F(OnClickEventsTest, VehicleSoundTogglesTheDrivenVehiclesOwnSound) {
    EXPECT_FALSE(LoudMuted());
    Tap("VehicleSound");
    EXPECT_TRUE(LoudMuted());
    Tap("VehicleSound");
    EXPECT_FALSE(LoudMuted());

    // Another vehicle driven, or none: the first vehicle's sound is not touched.
    for (VehicleControl* driven : {Vehicle("Quiet"), static_cast<VehicleControl*>(nullptr)}) {
        Level().currentVehicle = driven;
        Tap("VehicleSound");
        Tap("VehicleAction");
        EXPECT_FALSE(LoudMuted());
    }
}

TEST_F(OnClickEventsTest, TheLinksOpenThroughTheUrlOpener) {
    struct Case {
        const char* button;
        std::string opened;
    };
    for (const Case& c : {Case{"RateUs", std::string("market://details?id=") + kPackage},
                          Case{"MoreGames", kMoreGamesLink}, Case{"PrivacyPolicy", kPrivacyLink}}) {
        SCOPED_TRACE(c.button);
        const std::string before = Snapshot();
        Tap(c.button);
        EXPECT_EQ(LogCount("url: open " + c.opened), 1);
        EXPECT_EQ(Snapshot(), before);
    }
    // The links are read at the press.
    Shared().moreGamesLink = "https://own.test/games";
    Tap("MoreGames");
    EXPECT_EQ(LogCount("url: open https://own.test/games"), 1);
}

}  // namespace
}  // namespace dd
