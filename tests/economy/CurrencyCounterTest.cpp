// The coin display: balance changes with and without the floor at zero, the count-up that pays the level's rewards
// (its pace, its last frame, a count too small to step), and "Continue" with and without a due interstitial.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ads/AdsCaller.h"
#include "ads/AdsTestScenes.h"
#include "common/PlayerPrefsHandler.h"
#include "economy/CurrencyCounter.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Time.h"
#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// The ad stack, the sound controller with its buy sound, the fader on a persistent root, and the counter with
// its label and its (inactive) cash effect.
std::string CounterScene() {
    std::string scene = kAdStack;
    scene.pop_back();
    return scene + R"(,
    {"name": "SoundController", "components": [{"type": "SoundController", "buySound": "Audio/Buy",
        "soundAudioSource": "Effects", "bgAudioSource": "Music", "specialBgAudioSource": "Reverse"}],
     "children": [{"name": "Effects", "components": [{"type": "AudioSource"}]},
                  {"name": "Music", "components": [{"type": "AudioSource"}]},
                  {"name": "Reverse", "components": [{"type": "AudioSource"}]}]},
    {"name": "SharedUI", "children": [
        {"name": "Fader", "components": [{"type": "Image", "color": [0, 0, 0, 1]},
                                                           {"type": "ImageFader", "img": "Fader"}]}]},
    {"name": "CurrencyCounter", "components": [{"type": "CurrencyCounter", "cashText": "Cash"}],
     "children": [{"name": "Cash", "components": [{"type": "Text", "text": "?"}]},
                  {"name": "CashEffect", "active": false}]}])";
}

class CurrencyCounterTest : public SdkWorldTest {
protected:
    CurrencyCounterTest() {
        WriteFile(content.Path(), "Audio/Buy.json", R"({"type": "AudioClip", "wave": "chime", "length": 0.4})");
    }
    void Open(int coins) {
        PlayerPrefsHandler::coins(coins);
        LoadScene(CounterScene());
        world.DontDestroyOnLoad(*world.Find("SharedUI"));
        Step();
    }
    CurrencyCounter& counter() { return *CurrencyCounter::Instance.Get(); }
    const std::string& label() { return world.Find("CurrencyCounter/Cash")->GetComponent<Text>()->text(); }
    bool cashEffect() { return world.Find("CurrencyCounter/CashEffect")->activeSelf(); }
    AudioSource& effects() { return *world.Find("SoundController/Effects")->GetComponent<AudioSource>(); }
    bool BuySoundPlaying() { return effects().isPlaying() && effects().clip && effects().clip->path == "Audio/Buy"; }

    // Leaves the level-complete popup after it has been open long enough for its interstitial to be due, or not.
    void Continue(bool due) {
        Open(1000);
        RunFor(2.0);  // the ads have loaded
        AdsCaller& ads = *AdsCaller::Instance.Get();
        ads.ShowRectBanner();
        ads.StartAdTimer(20.0f);
        RunFor(due ? 21.0 : 5.0);
        ASSERT_EQ(Field(ads, "_adReady"), due);
        counter().Continue();
        EXPECT_EQ(Field(ads, "_startTimer"), false);
        EXPECT_EQ(Field(ads, "_adReady"), false);
        EXPECT_EQ(LogCount("Admob DestroyRectBanner"), 1);
        EXPECT_EQ(PlayerPrefsHandler::coins(), 1000);  // leaving pays nothing
        EXPECT_TRUE(world.Find("SharedUI/Fader")->activeSelf());
    }
    // Real seconds until the gameplay scene is loaded again; -1 when it is not within 10 s.
    double SecondsUntilTheNextLevel() {
        const double start = Time::realtimeSinceStartupAsDouble;
        for (int frame = 0; frame < 600; ++frame) {
            if (world.activeScene().buildIndex() == 1) return Time::realtimeSinceStartupAsDouble - start;
            Step();
        }
        return -1.0;
    }
};

TEST(CountUpStepTest, StepsBySizeOfTheWholeTargetAtLeastOneAndNeverPastItsBounds) {
    struct Case {
        int current, target;
        float duration;
        int next;
    };
    const float frame = 1.0f / 60;
    for (const Case& c :
         {Case{1000, 1510, 5.0f, 1005},  // trunc(1510 / 300) = 5
          Case{0, 500, 2.0f, 4},         // trunc(500 / 120)
          Case{1508, 1510, 5.0f, 1510},  // clamped to the target
          Case{-50, 1000, 5.0f, 0},      // clamped to 0
          Case{0, 100, 5.0f, 1},         // trunc(100 / 300) is 0: one step instead
          Case{99, 100, 5.0f, 100}, Case{2147483000, 2147483647, 5.0f, 2147483647}}) {  // no overflow near the top
        SCOPED_TRACE(std::to_string(c.current) + " to " + std::to_string(c.target));
        EXPECT_EQ(CountUpStep(c.current, c.target, c.duration, frame), c.next);
    }
}

TEST_F(CurrencyCounterTest, OnlyUpdateCurrencyFloorsTheBalanceAtZero) {
    struct Case {
        const char* call;
        std::function<void(CurrencyCounter&)> run;
        int stored;
        const char* shown;
        bool buySound;
    };
    const Case cases[] = {
        {"UpdateCurrency(-150)", [](CurrencyCounter& c) { c.UpdateCurrency(-150); }, 0, "0", false},
        {"UpdateCurrency(500)", [](CurrencyCounter& c) { c.UpdateCurrency(500); }, 600, "600", false},
        {"CurrencyDeduction(150)", [](CurrencyCounter& c) { c.CurrencyDeduction(150); }, -50, "-50", true},
    };
    Open(100);
    EXPECT_EQ(label(), "100");  // shown when the counter became active
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        PlayerPrefsHandler::coins(100);
        effects().Stop();
        c.run(counter());
        EXPECT_EQ(PlayerPrefsHandler::coins(), c.stored);
        EXPECT_EQ(label(), c.shown);
        EXPECT_EQ(BuySoundPlaying(), c.buySound);
    }
}

// Money saturates at the ends of the 32-bit balance; it never wraps.
TEST_F(CurrencyCounterTest, TheBalanceSaturatesInsteadOfWrapping) {
    constexpr int kMax = 2147483647;
    constexpr int kMin = -2147483647 - 1;
    struct Case {
        const char* call;
        int before;
        std::function<void(CurrencyCounter&)> run;
        int stored;
    };
    const Case cases[] = {
        {"UpdateCurrency(2147483647) on 1000", 1000, [](CurrencyCounter& c) { c.UpdateCurrency(kMax); }, kMax},
        {"SetCompleteReward() on 2147483647", kMax, [](CurrencyCounter& c) { c.SetCompleteReward(); }, kMax},
        {"SetCurrency(500) on 2147483647", kMax, [](CurrencyCounter& c) { c.SetCurrency(500); }, kMax},
        {"CurrencyDeduction(2147483647) on -1000", -1000, [](CurrencyCounter& c) { c.CurrencyDeduction(kMax); }, kMin},
        {"UpdateCurrency(-2147483647) on -1000", -1000, [](CurrencyCounter& c) { c.UpdateCurrency(-kMax); }, 0},
    };
    Open(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        PlayerPrefsHandler::coins(c.before);
        c.run(counter());
        EXPECT_EQ(PlayerPrefsHandler::coins(), c.stored);
        RunFor(6.0);  // a count-up ends on the stored balance
        EXPECT_EQ(label(), std::to_string(c.stored));
    }
}

TEST_F(CurrencyCounterTest, PayingTheRewardsStoresAtOnceAndCountsTheLabelUpFiveAFrame) {
    Open(1000);
    counter().SetCoinsReward(5);
    counter().SetCoinsReward(5);
    counter().ShowCashEffect();
    counter().SetCompleteReward();
    EXPECT_EQ(PlayerPrefsHandler::coins(), 1510);
    EXPECT_EQ(label(), "1005");  // the first step is taken in the frame the count starts
    for (int frame = 1; frame <= 101; ++frame) {
        Step();
        ASSERT_EQ(label(), std::to_string(1005 + 5 * frame)) << frame;
        ASSERT_TRUE(cashEffect()) << frame;
        ASSERT_FALSE(BuySoundPlaying()) << frame;
    }
    Step();
    EXPECT_EQ(label(), "1510");
    EXPECT_FALSE(cashEffect());
    EXPECT_TRUE(BuySoundPlaying());

    // The pending rewards stay: a second payment pays them again, and a count ends on what is stored.
    counter().SetCompleteReward();
    EXPECT_EQ(PlayerPrefsHandler::coins(), 2020);
    PlayerPrefsHandler::coins(2500);
    RunFor(3.0);
    EXPECT_EQ(label(), "2500");
}

TEST_F(CurrencyCounterTest, ANegativeSetCurrencyFinishesInItsFirstFrame) {
    Open(1000);
    counter().ShowCashEffect();
    counter().SetCurrency(-300);
    EXPECT_EQ(PlayerPrefsHandler::coins(), 700);
    EXPECT_EQ(label(), "700");
    EXPECT_FALSE(cashEffect());
    EXPECT_TRUE(BuySoundPlaying());
}

TEST_F(CurrencyCounterTest, ACountTooSmallForAWholeStepStillArrives) {
    Open(0);
    for (int amount : {1, 100, 299}) {
        SCOPED_TRACE(amount);
        const int before = PlayerPrefsHandler::coins();
        counter().ShowCashEffect();
        counter().SetCurrency(amount);
        RunFor(amount / 60.0 + 0.1);  // one coin a frame
        EXPECT_EQ(label(), std::to_string(before + amount));
        EXPECT_FALSE(cashEffect());
    }
}

TEST_F(CurrencyCounterTest, ContinueWithNoInterstitialDueRemovesTheBannerAndFadesIntoTheNextLevel) {
    Continue(false);
    EXPECT_EQ(Count("MediatedAds", "ShowInterstitial"), 0);
    EXPECT_NEAR(SecondsUntilTheNextLevel(), 1.0, 0.05);  // faded to black at the default rate
}

TEST_F(CurrencyCounterTest, ContinueWithAnInterstitialDueShowsItFirstAndStillLeaves) {
    Continue(true);
    EXPECT_EQ(Count("MediatedAds", "ShowInterstitial"), 1);
    EXPECT_GT(SecondsUntilTheNextLevel(), 0.0);  // behind the ad, whose screen holds the game
}

}  // namespace
}  // namespace dd
