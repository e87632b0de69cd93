// The result and pause popups: what each tag does each time its popup opens (hook, sound, confetti, ads), and the
// level-complete popup's reward summary with the total counted up after a second's wait.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsCaller.h"
#include "ads/AdsTestScenes.h"
#include "common/PlayerPrefsHandler.h"
#include "economy/CurrencyCounter.h"
#include "economy/PopUpUI.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// A popup of `tag`, closed, whose open hook counts on its own probe.
std::string Popup(const std::string& tag, const std::string& children = "") {
    // The popup starts inactive, so setting it active counts as an opening, and its hook calls
    // Reward on a Probe of its own, so one popup's calls are not counted with another's. Probe is
    // the first child, so `children` has to begin with a comma; left empty, it leaves Probe as the
    // only child.
    return R"(, {"name": ")" + tag + R"(", "active": false, "components": [{"type": "PopUpUI", "tag": ")" + tag +
           R"(", "onEnableEvent": [{"target": "Probe", "type": "Probe", "method": "Reward"}]}],
        "children": [{"name": "Probe", "components": [{"type": "Probe"}]})" +
           children + "]}";
}

// The gameplay scene's pieces the popups reach: the camera with its confetti, the sound controller, the ad stack
// and the currency counter.
std::string PopupScene() {
    std::string scene = kAdStack;
    // Drops the closing bracket of the ad stack's JSON array so that more objects can follow; the
    // last "]" below closes it again. The bracket must be the text's very last character, with no
    // newline after it.
    scene.pop_back();
    return scene + R"(,
    {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}],
     "children": [{"name": "ConfettiRain", "active": false}]},
    {"name": "SoundController", "components": [{"type": "SoundController", "btnClickSound": "Audio/Click",
        "gameCompleteSound": "Audio/Complete", "gameOverSound": "Audio/Over",
        "soundAudioSource": "Effects", "bgAudioSource": "Music", "specialBgAudioSource": "Reverse"}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]},
                  {"name": "Music", "components": [{"type": "AudioSource"}]},
                  {"name": "Reverse", "components": [{"type": "AudioSource"}]}]},
    {"name": "CurrencyCounter", "components": [{"type": "CurrencyCounter", "cashText": "Cash"}],
     "children": [{"name": "Cash", "components": [{"type": "Text"}]}, {"name": "CashEffect", "active": false}]})" +
           Popup("LevelComplete", R"(,
        {"name": "CardsGame"},
        {"name": "Container", "active": false, "children": [
            {"name": "CashReward", "children": [{"name": "RewardValue", "components": [{"type": "Text"}]}]},
            {"name": "CoinsReward", "children": [{"name": "RewardValue", "components": [{"type": "Text"}]}]},
            {"name": "TotalReward", "children": [{"name": "RewardValue",
                                                   "components": [{"type": "Text", "text": "as configured"}]}]}]})") +
           Popup("LevelFail") + Popup("Pause") + Popup("Exit") + "]";
}

// Each test starts from this scene with every popup closed, a balance of 1000 coins and two
// seconds already run.
class PopUpUITest : public SdkWorldTest {
protected:
    PopUpUITest() {
        // The clips are written before the scene that names them is loaded. Each lasts 3 s, which
        // sets how long a test waits for silence.
        for (const char* clip : {"Click", "Complete", "Over"})
            WriteFile(content.Path(), std::string("Audio/") + clip + ".json",
                      R"({"type": "AudioClip", "wave": "chime", "length": 3})");
        PlayerPrefsHandler::coins(1000);
        LoadScene(PopupScene());
        RunFor(2.0);  // the ads have loaded
    }
    GameObject& popup(const std::string& tag) { return *world.Find(tag); }
    // Counts since the scene was loaded and is not reset, so after the second opening it must be
    // 2.
    int HookCalls(const std::string& tag) {
        return world.Find(tag + "/Probe")->GetComponent<CardRewardProbe>()->rewards;
    }
    // The effect clip playing now ("" for none).
    std::string Playing() {
        AudioSource& effects = *world.Find("SoundController/Effects")->GetComponent<AudioSource>();
        return effects.isPlaying() && effects.clip ? effects.clip->path : "";
    }
    // Requests to show the rectangle banner: the first creates it, later ones show the loaded one.
    int RectBannerRequests() { return LogCount("Admob RequestRectBanner") + LogCount("Admob ShowRectBanner:True"); }
    // Reads the object's own flag, whatever the state of its parents.
    bool Active(const std::string& path) { return world.Find(path)->activeSelf(); }
    std::string Label(const std::string& path) {
        return world.Find("LevelComplete/Container/" + path + "/RewardValue")->GetComponent<Text>()->text();
    }
    CurrencyCounter& counter() { return *CurrencyCounter::Instance.Get(); }
    AdsCaller& ads() { return *AdsCaller::Instance.Get(); }
};

TEST_F(PopUpUITest, EachTagDoesItsOwnPartEveryTimeItsPopupOpens) {
    struct Case {
        const char* tag;
        const char* sound;  // "" for none
        bool confetti;
        bool adCountdown;
        int rectBanners;
    };
    for (const Case& c :
         {Case{"LevelComplete", "Audio/Complete", true, true, 0}, Case{"LevelFail", "Audio/Over", false, false, 1},
          Case{"Pause", "", false, false, 0}, Case{"Exit", "", false, false, 0}}) {
        for (int opening = 1; opening <= 2; ++opening) {
            SCOPED_TRACE(std::string(c.tag) + " opening " + std::to_string(opening));
            // What the previous opening left behind is cleared first: a clip still playing, the
            // confetti or a running countdown would otherwise pass for the work of this opening,
            // or fail a tag that should have none.
            world.Find("SoundController/Effects")->GetComponent<AudioSource>()->Stop();
            world.Find("Camera/ConfettiRain")->SetActive(false);
            ads().EndAdTimer();
            // The log keeps growing, so requests are compared with a count taken just before the
            // opening.
            const int banners = RectBannerRequests();
            popup(c.tag).SetActive(true);
            EXPECT_EQ(HookCalls(c.tag), opening);
            EXPECT_EQ(Playing(), c.sound);
            EXPECT_EQ(Active("Camera/ConfettiRain"), c.confetti);
            EXPECT_EQ(Field(ads(), "_startTimer"), c.adCountdown);
            if (c.adCountdown) {
                // No frame runs between the opening and this check, so the countdown still holds
                // its full starting value and can be compared exactly.
                EXPECT_EQ(Field(ads(), "_time"), 20.0f);
            }
            EXPECT_EQ(RectBannerRequests() - banners, c.rectBanners);
            // Without closing it, the next SetActive(true) would not be a new opening.
            popup(c.tag).SetActive(false);
            RunFor(1.5);  // a requested banner has loaded before the next opening
        }
    }
}

TEST_F(PopUpUITest, TheSummaryShowsBothRewardsAndCountsTheTotalUpAfterASecond) {
    popup("LevelComplete").SetActive(true);
    RunFor(4.0);  // the completion sound has ended
    // Taken after the popup has opened, so that only the request made by the summary is counted.
    const int banners = RectBannerRequests();
    PopUpUI& complete = *popup("LevelComplete").GetComponent<PopUpUI>();
    complete.OpenCompletePopup();
    EXPECT_EQ(Playing(), "Audio/Click");
    EXPECT_FALSE(Active("LevelComplete/CardsGame"));
    EXPECT_TRUE(Active("LevelComplete/Container"));
    EXPECT_EQ(Label("CashReward"), "+500");
    EXPECT_EQ(Label("CoinsReward"), "+0");
    EXPECT_TRUE(Active("CurrencyCounter/CashEffect"));
    EXPECT_EQ(RectBannerRequests() - banners, 1);

    // -1 means not seen yet; both are seconds from the start of the loop.
    double firstShown = -1.0, reached = -1.0;
    int last = 0;
    const double start = Time::timeAsDouble;
    // 300 frames are 5 s at 60 frames per second, beyond the one-second wait and the two-second
    // count.
    for (int frame = 0; frame < 300; ++frame) {
        Step();
        const std::string shown = Label("TotalReward");
        // The configured text marks the wait before counting, and std::stoi would throw on it.
        if (shown == "as configured") continue;
        const int value = std::stoi(shown);
        EXPECT_GE(value, last);
        last = value;
        if (firstShown < 0) firstShown = Time::timeAsDouble - start;
        if (value == 500 && reached < 0) reached = Time::timeAsDouble - start;
    }
    EXPECT_NEAR(firstShown, 1.0, 0.05);
    // The step is a whole number: trunc(500 / 120) is 4, so 500 takes 125 steps, about 2.08 s,
    // which the tolerance allows.
    EXPECT_NEAR(reached - firstShown, 2.0, 0.1);
    EXPECT_EQ(last, 500);
    EXPECT_EQ(PlayerPrefsHandler::coins(), 1000);  // shown, not paid
}

TEST_F(PopUpUITest, ATotalTooSmallForAWholeStepStillCountsToTheEnd) {
    // With the cash reward at 0, the total is the 10 coins alone.
    SetField(counter(), "cashReward", 0);
    counter().SetCoinsReward(10);  // trunc(10 / 120) is 0 at 60 frames per second
    popup("LevelComplete").SetActive(true);
    popup("LevelComplete").GetComponent<PopUpUI>()->OpenCompletePopup();
    // One second of waiting and half a second of counting; steps of 0 would leave the total short
    // of 10 however long it ran.
    RunFor(1.5);
    EXPECT_EQ(Label("CoinsReward"), "+10");
    EXPECT_EQ(Label("TotalReward"), "10");
}

TEST_F(PopUpUITest, ATotalOfZeroLeavesTheTotalLabelAsConfigured) {
    SetField(counter(), "cashReward", 0);
    popup("LevelComplete").SetActive(true);
    popup("LevelComplete").GetComponent<PopUpUI>()->OpenCompletePopup();
    // Longer than the wait and a full count together, so a late write to the label would show.
    RunFor(4.0);
    EXPECT_EQ(Label("CashReward"), "+0");
    EXPECT_EQ(Label("CoinsReward"), "+0");
    // The reward labels do show their zero, but the total's text is not even replaced by "0".
    EXPECT_EQ(Label("TotalReward"), "as configured");
}

}  // namespace
}  // namespace dd
