// The ad facade over the real adapters and stand-ins: the screen countdown interstitial, the failure
// report, the rewarded guard and the top-banner choice with its 60 s retry.
#include <gtest/gtest.h>

#include "ads/AdsCaller.h"
#include "ads/AdsManager.h"
#include "ads/AdsTestScenes.h"
#include "platform/engine/ui/Text.h"
#include "platform/sdk/SdkScreen.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class AdsCallerTest : public SdkWorldTest {
protected:
    // The stack loaded, its ads ready (initialisation 0.5 s, loads 1 s).
    void Ready() {
        LoadScene(kAdStack);
        RunFor(2.0);
    }
    int InterstitialsShown() const { return Count("MediatedAds", "ShowInterstitial"); }
    AdsCaller& caller() { return Find<AdsCaller>(); }
};

TEST_F(AdsCallerTest, ALeftScreenShowsAnInterstitialOnlyOnceItsCountdownHasRunOut) {
    struct Case {
        float armed;
        int framesOpen;
        int shown;
    };
    // 15 s at 60 frames per second is 900 frames.
    for (const Case& c : {Case{15.0f, 14 * 60, 0}, Case{15.0f, 901, 1}, Case{15.0f, 20 * 60, 1}}) {
        SCOPED_TRACE(c.framesOpen);
        events.clear();
        if (!AdsCaller::Instance) Ready();
        caller().StartAdTimer(c.armed);
        Step(c.framesOpen);
        EXPECT_EQ(Field(caller(), "_adReady"), c.shown == 1);
        caller().ShowTimerAd();
        EXPECT_EQ(InterstitialsShown(), c.shown);
        EXPECT_EQ(Field(caller(), "_startTimer"), false);  // leaving the screen always stops the countdown
        EXPECT_EQ(Field(caller(), "_adReady"), false);
        // A second leave shows nothing more.
        RunFor(4.0);  // the ad closes itself after 3 s and the next one loads
        caller().ShowTimerAd();
        EXPECT_EQ(InterstitialsShown(), c.shown);
    }
}

TEST_F(AdsCallerTest, ADueAdStaysDueWhenAnotherScreenArmsOrEndsTheCountdown) {
    Ready();
    caller().StartAdTimer(15.0f);
    RunFor(16.0);
    caller().StartAdTimer(20.0f);  // the settings panel opens while the garage's ad is due
    RunFor(1.0);
    EXPECT_EQ(Field(caller(), "_time"), 20.0f);  // running and due: the countdown does not move
    caller().ShowTimerAd();
    EXPECT_EQ(InterstitialsShown(), 1);

    RunFor(4.0);
    caller().StartAdTimer(1.0f);
    RunFor(2.0);
    caller().StartAdTimer(5.0f);
    caller().EndAdTimer();  // back to due, not idle
    EXPECT_EQ(Field(caller(), "_adReady"), true);
    caller().ShowTimerAd();
    EXPECT_EQ(InterstitialsShown(), 2);
}

TEST_F(AdsCallerTest, AMissingInterstitialIsReportedAndNothingElseIsTried) {
    Set("mediated.fill.interstitial", 0.0);
    Ready();
    caller().ShowInterstitialAd();
    EXPECT_EQ(InterstitialsShown(), 0);
    const auto ad = Events("Progression", "AddAdEvent");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]->data.dump(),
              R"({"action":"FailedShow","adType":"Interstitial","sdkName":"Max","placement":"Interstitial_Failed"})");
    EXPECT_EQ(LogCount("True FailedShow_Interstitial_Max_Interstitial_Failed"), 1);
    const auto sent = Events("Analytics", "LogEvent");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->data["name"], "FailedShow_Interstitial_Max_Interstitial_Failed");
    EXPECT_EQ(Count("DirectAds", "Show"), 0);
}

TEST_F(AdsCallerTest, RewardedRequestsWithinHalfASecondStartOneVideo) {
    // No video anywhere, so nothing covers the screen and game time runs on.
    Set("mediated.fill.rewarded", 0.0);
    Set("direct.fill.rewarded", 0.0);
    struct Case {
        int framesBetween;
        int started;
    };
    for (const Case& c : {Case{6, 1}, Case{29, 1}, Case{30, 2}, Case{60, 2}}) {
        SCOPED_TRACE(c.framesBetween);
        if (!AdsCaller::Instance) Ready();
        RunFor(1.0);  // any earlier guard has lifted
        events.clear();
        caller().ShowRewardedAd();
        Step(c.framesBetween);
        caller().ShowRewardedAd();
        EXPECT_EQ(Count("MediatedAds", "IsRewardedAdReady"), c.started);
    }
    // Neither network had a video: the direct adapter said so and started a load.
    EXPECT_GE(LogCount("Rewarded Ad Not Avaliable"), 1);
}

TEST_F(AdsCallerTest, TheTopBannerPrefersTheFlooringUnit) {
    Ready();
    AdsManager& ads = Find<AdsManager>();
    // After the start-up the flooring unit is loaded; the simple one was never created.
    EXPECT_TRUE(ads.IsFlooringBannerAdAvailable());
    EXPECT_FALSE(ads.IsBannerAdAvailable());
    caller().ShowBanner();
    const auto shown = Events("MediatedAds", "ShowBanner");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->data["adUnitId"], ads.flooringBannerAdUnitId);
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 1);
    EXPECT_EQ(Field(caller(), "_startBannerTimer"), false);
}

TEST_F(AdsCallerTest, BothBannerUnitsReadyShowsTheFlooringOneAndDestroysTheSimpleOne) {
    Ready();
    AdsManager& ads = Find<AdsManager>();
    ads.InitializeBannerAds();
    RunFor(1.5);  // the simple unit loads; both handler sets take it
    ASSERT_TRUE(ads.IsBannerAdAvailable());
    caller().ShowBanner();
    EXPECT_EQ(Events("MediatedAds", "ShowBanner").back()->data["adUnitId"], ads.flooringBannerAdUnitId);
    EXPECT_EQ(Events("MediatedAds", "DestroyBanner").back()->data["adUnitId"], ads.simpleBannerAdUnitId);
    EXPECT_FALSE(ads.IsBannerAdAvailable());
}

TEST_F(AdsCallerTest, OnlyTheSimpleBannerReadyIsShownAndSixtySecondsLaterTheFlooringUnitIsTriedAgain) {
    Ready();
    AdsManager& ads = Find<AdsManager>();
    ads.InitializeBannerAds();
    RunFor(1.5);
    SetField(ads, "_isFlooringBannerReady", false);  // as after the flooring banner collapsed
    events.clear();
    caller().ShowBanner();
    ASSERT_EQ(Count("MediatedAds", "ShowBanner"), 1);
    EXPECT_EQ(Events("MediatedAds", "ShowBanner")[0]->data["adUnitId"], ads.simpleBannerAdUnitId);
    RunFor(59.9);
    EXPECT_EQ(Count("MediatedAds", "DestroyBanner"), 0);
    RunFor(0.2);
    ASSERT_EQ(Count("MediatedAds", "DestroyBanner"), 1);
    EXPECT_EQ(Events("MediatedAds", "DestroyBanner")[0]->data["adUnitId"], ads.simpleBannerAdUnitId);
    ASSERT_EQ(Count("MediatedAds", "CreateBanner"), 1);
    EXPECT_EQ(Events("MediatedAds", "CreateBanner")[0]->data["adUnitId"], ads.flooringBannerAdUnitId);
    // Nothing is shown by the retry itself.
    EXPECT_EQ(Count("MediatedAds", "ShowBanner"), 1);
}

TEST_F(AdsCallerTest, NoBannerReadyRequestsANewFlooringBanner) {
    Set("mediated.fill.banner", 0.0);
    Ready();
    events.clear();
    caller().ShowBanner();
    EXPECT_EQ(Count("MediatedAds", "ShowBanner"), 0);
    ASSERT_EQ(Count("MediatedAds", "CreateBanner"), 1);
    EXPECT_EQ(Events("MediatedAds", "CreateBanner")[0]->data["adUnitId"], Find<AdsManager>().flooringBannerAdUnitId);
}

TEST_F(AdsCallerTest, TheCountdownOverlayCountsDownAndShowsTheInterstitial) {
    LoadScene(R"([
        {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
        {"name": "AdsManager", "components": [{"type": "AdsManager"}]},
        {"name": "Callbacks", "components": [{"type": "Callbacks"}, {"type": "AdsCaller", "adsUI": "AdsUI"}],
         "children": [{"name": "AdsUI", "active": false, "components": [{"type": "AdsUI", "text": "AdsUI/Label"}],
                       "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]}])");
    RunFor(2.0);
    caller().ShowAdUI();
    GameObject* overlay = world.Find("Callbacks/AdsUI");
    ASSERT_TRUE(overlay->activeSelf());
    Text* label = world.Find("Callbacks/AdsUI/Label")->GetComponent<Text>();
    EXPECT_EQ(label->text(), "SHOWING AD IN 3");
    Step(30);
    EXPECT_EQ(label->text(), "SHOWING AD IN 2");
    Step(30);
    EXPECT_EQ(label->text(), "SHOWING AD IN 1");
    EXPECT_EQ(InterstitialsShown(), 0);
    Step(30);
    EXPECT_EQ(InterstitialsShown(), 1);
    EXPECT_FALSE(overlay->activeSelf());
}

TEST_F(AdsCallerTest, TheFacadeAndTheAdaptersStayForTheGameplayScene) {
    Ready();
    AdsCaller* before = AdsCaller::Instance.Get();
    world.LoadScene(1);
    Step();
    EXPECT_EQ(world.activeScene().name(), "GamePlay");
    EXPECT_EQ(AdsCaller::Instance.Get(), before);
    ASSERT_TRUE(AdsManager::Instance);
    caller().ShowInterstitialAd();
    EXPECT_EQ(InterstitialsShown(), 1);
}

}  // namespace
}  // namespace dd
