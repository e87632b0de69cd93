// The settings panel over the real sound controller, menus, level flow and ad stack: the three switches store
// their flags and show them (sprites, knob position), the master volume follows the refresh rule, and the back
// button resumes the level, reopens the coin counter, removes the rectangle banner and shows a due interstitial.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdmobManager.h"
#include "ads/AdsCaller.h"
#include "ads/AdsTestScenes.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "menus/GamePlayUIManager.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"
#include "settings/SettingsScript.h"
#include "settings/SoundScene.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

std::string Switch(const char* name) {
    return std::string(R"({"name": ")") + name + R"(", "components": [{"type": "RectTransform"}], "children": [
        {"name": "Bg", "components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [
            {"name": "Pointer", "components": [{"type": "RectTransform", "anchoredPosition": [7, 7]},
                                               {"type": "Image"}]}]}]})";
}

// The gameplay scene's pieces the panel talks to; the panel starts closed, as a sub-menu does.
std::string Gameplay() {
    return R"({"name": "SharedUI", "components": [{"type": "SharedUI"}]},
        {"name": "Flow", "components": [{"type": "GamePlayManager"}]},
        {"name": "Canvas", "children": [
            {"name": "UIManager", "components": [{"type": "GamePlayUIManager",
                "subMenus": [{"name": "Settings", "menu": "Settings"}],
                "specialMenus": [{"name": "CurrencyCounter", "menu": "CurrencyCounter"}]}]},
            {"name": "CurrencyCounter"},
            {"name": "Settings", "active": false, "components": [{"type": "SettingsScript",
                "buttons": ["Settings/Sound", "Settings/Music", "Settings/Vibration"],
                "xAxisOnValue": 42, "xAxisOffValue": -42,
                "bgOnSprite": "UI/BgOn", "bgOffSprite": "UI/BgOff",
                "pointerOnSprite": "UI/KnobOn", "pointerOffSprite": "UI/KnobOff"}],
             "children": [)" +
           Switch("Sound") + ", " + Switch("Music") + ", " + Switch("Vibration") + "]}]}";
}

class SettingsScriptTest : public SdkWorldTest {
protected:
    SettingsScriptTest() {
        WriteSoundClips(content.Path());
        for (const char* sprite : {"BgOn", "BgOff", "KnobOn", "KnobOff"})
            WriteFile(content.Path(), std::string("UI/") + sprite + ".json",
                      R"({"type": "Sprite", "shape": "RoundedRect"})");
        AudioListener::SetVolume(1.0f);
    }
    ~SettingsScriptTest() override { AudioListener::SetVolume(1.0f); }

    void Load() {
        std::string stack = kAdStack;
        stack.pop_back();  // the ad stack's list, continued with the sound and gameplay objects
        LoadScene(stack + ", " + SoundTree("Audio") + ", " + Gameplay() + "]");
    }
    static void SetFlags(bool sound, bool music, bool vibration) {
        PlayerPrefsHandler::SetSoundControllerBool("Sound", sound);
        PlayerPrefsHandler::SetSoundControllerBool("Music", music);
        PlayerPrefsHandler::SetSoundControllerBool("Vibration", vibration);
    }
    static bool Stored(const char* key) { return PlayerPrefsHandler::GetSoundControllerBool(key); }

    GameObject& PanelObject() { return *world.Find("Canvas/Settings"); }
    SettingsScript& panel() { return *PanelObject().GetComponent<SettingsScript>(); }
    AudioSource& effects() { return *SoundController::Instance->soundAudioSource; }
    AudioSource& music() { return *SoundController::Instance->bgAudioSource; }

    // A switch shows its background and knob sprites and puts the knob at its x, y -5.
    void ExpectLook(const char* name, bool on) {
        SCOPED_TRACE(name);
        GameObject& bg = *world.Find(std::string("Canvas/Settings/") + name + "/Bg");
        GameObject& knob = bg.transform().Find("Pointer")->gameObject();
        EXPECT_EQ(bg.GetComponent<Image>()->sprite, Resources::LoadAsset<Sprite>(on ? "UI/BgOn" : "UI/BgOff"));
        EXPECT_EQ(knob.GetComponent<Image>()->sprite, Resources::LoadAsset<Sprite>(on ? "UI/KnobOn" : "UI/KnobOff"));
        EXPECT_EQ(knob.GetComponent<RectTransform>()->anchoredPosition, glm::vec2(on ? 42.0f : -42.0f, -5.0f));
    }
};

TEST_F(SettingsScriptTest, OpeningShowsTheStoredFlagsAndMutesTheMasterVolumeOnlyWhileSoundAndMusicAreOff) {
    Load();
    PanelObject().SetActive(true);  // a fresh install: nothing stored, everything on
    for (const char* name : {"Sound", "Music", "Vibration"}) ExpectLook(name, true);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    PanelObject().SetActive(false);

    struct Case {
        bool sound, music, vibration;
        float volume;
    };
    for (const Case& c : {Case{true, false, true, 1.0f}, Case{false, true, false, 1.0f}, Case{false, false, true, 0.0f},
                          Case{true, true, false, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music << " vibration " << c.vibration);
        SetFlags(c.sound, c.music, c.vibration);
        AudioListener::SetVolume(0.5f);
        Step();
        EXPECT_FLOAT_EQ(AudioListener::volume(), 0.5f);  // stored flags alone do not touch it
        PanelObject().SetActive(true);
        ExpectLook("Sound", c.sound);
        ExpectLook("Music", c.music);
        ExpectLook("Vibration", c.vibration);
        EXPECT_FLOAT_EQ(AudioListener::volume(), c.volume);
        PanelObject().SetActive(false);
    }
}

TEST_F(SettingsScriptTest, TurningSoundOffClicksStoresTheFlagStopsTheBeepAndLeavesTheMusicPlaying) {
    Load();
    PanelObject().SetActive(true);
    ASSERT_TRUE(music().isPlaying());
    AudioSource& beep = *SoundController::Instance->specialBgAudioSource;
    SoundController::Instance->PlayReverseSound();
    panel().SoundToggle();
    EXPECT_FALSE(Stored("Sound"));
    EXPECT_FALSE(beep.isPlaying());
    EXPECT_EQ(effects().clip, SoundClip("Click"));  // clicked while the flag was still on
    EXPECT_TRUE(effects().isPlaying());
    ExpectLook("Sound", false);
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    EXPECT_TRUE(music().isPlaying());

    RunFor(0.2);  // the click is over
    SoundController::Instance->PlayBuySound();
    EXPECT_FALSE(effects().isPlaying());  // effects are silenced by the flag now

    panel().SoundToggle();  // the flag was off, so this tap makes no sound
    EXPECT_TRUE(Stored("Sound"));
    EXPECT_FALSE(effects().isPlaying());
    ExpectLook("Sound", true);
}

TEST_F(SettingsScriptTest, TheMusicSwitchStopsAndRestartsTheMusicButStartsNoneWhileSoundIsOff) {
    Load();
    PanelObject().SetActive(true);
    panel().MusicToggle();
    EXPECT_FALSE(Stored("Music"));
    EXPECT_FALSE(music().isPlaying());
    EXPECT_EQ(music().clip, nullptr);
    EXPECT_EQ(effects().clip, SoundClip("Click"));
    ExpectLook("Music", false);
    panel().MusicToggle();
    EXPECT_TRUE(Stored("Music"));
    EXPECT_TRUE(music().isPlaying());
    EXPECT_FLOAT_EQ(music().volume, 0.6f);
    ExpectLook("Music", true);

    panel().MusicToggle();
    panel().SoundToggle();
    EXPECT_FLOAT_EQ(AudioListener::volume(), 0.0f);  // both off
    panel().MusicToggle();
    EXPECT_TRUE(Stored("Music"));
    EXPECT_FALSE(music().isPlaying());  // stored, but gated on sound
    EXPECT_FLOAT_EQ(AudioListener::volume(), 1.0f);
    panel().SoundToggle();
    EXPECT_FALSE(music().isPlaying());  // sound back on waits for the next music start
}

TEST_F(SettingsScriptTest, EveryVibrationTapBuzzesTheDeviceTurningItOffIncluded) {
    Load();
    PanelObject().SetActive(true);
    for (bool stored : {false, true, false}) {
        SCOPED_TRACE(stored);
        const int buzzes = LogCount("vibrate: no haptic device");
        panel().VibrationToggle();
        EXPECT_EQ(LogCount("vibrate: no haptic device"), buzzes + 1);
        EXPECT_EQ(Stored("Vibration"), stored);
        ExpectLook("Vibration", stored);
    }
}

TEST_F(SettingsScriptTest, BackResumesTheLevelReopensTheCounterDropsTheRectBannerAndShowsADueInterstitial) {
    Load();
    RunFor(2.0);  // the ads have loaded
    GamePlayManager& flow = *GamePlayManager::Instance;
    AdsCaller& caller = *AdsCaller::Instance;
    GameObject& counter = *world.Find("Canvas/CurrencyCounter");
    struct Case {
        double secondsOpen;
        int interstitials;
    };
    for (const Case& c : {Case{5.0, 0}, Case{21.0, 1}}) {
        SCOPED_TRACE(c.secondsOpen);
        events.clear();
        flow.SetGameToPlay(0);
        Find<GamePlayUIManager>().SettingsBtnClicked();  // the HUD's way in: pause, counter closed, rect banner
        ASSERT_TRUE(PanelObject().activeSelf());
        ASSERT_TRUE(flow.gamePauseFlag);
        ASSERT_FALSE(counter.activeSelf());
        EXPECT_EQ(Field(caller, "_time"), 20.0f);
        EXPECT_EQ(Field(caller, "_startTimer"), true);
        RunFor(c.secondsOpen);
        ASSERT_TRUE(Find<AdmobManager>().IsRectBannerReady());
        const int removed = LogCount("Admob DestroyRectBanner");

        panel().BackBtnClicked();
        EXPECT_TRUE(flow.gameStartFlag);
        EXPECT_FALSE(flow.gamePauseFlag);
        EXPECT_TRUE(counter.activeSelf());
        EXPECT_EQ(LogCount("Admob DestroyRectBanner"), removed + 1);
        EXPECT_FALSE(Find<AdmobManager>().IsRectBannerReady());
        EXPECT_EQ(Count("MediatedAds", "ShowInterstitial"), c.interstitials);
        EXPECT_FALSE(PanelObject().activeSelf());
        EXPECT_EQ(effects().clip, SoundClip("Click"));
        RunFor(4.0);  // a shown interstitial closes itself after 3 s
    }
}
}  // namespace
}  // namespace dd
