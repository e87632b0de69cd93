// App-open ads: the 5 s show, the return from the home screen, no show after the game's own full-screen
// ads, the one-per-second toggle, and the load that the SDK's thread hands over.
#include <thread>

#include <gtest/gtest.h>

#include "ads/AdsManager.h"
#include "ads/AdsTestScenes.h"
#include "ads/AppOpenAdManager.h"
#include "platform/sdk/SdkScreen.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class AppOpenAdManagerTest : public SdkWorldTest {
protected:
    AppOpenAdManagerTest() { AppOpenAdManager::isInterstialAdPresent = false; }
    ~AppOpenAdManagerTest() override { AppOpenAdManager::isInterstialAdPresent = false; }
    int AppOpenShows() const {
        int shows = 0;
        for (const auto* e : Events("DirectAds", "Show")) shows += e->data["format"] == "AppOpen";
        return shows;
    }
    void HomeAndBack() {
        world.SetApplicationPaused(true);
        world.SetApplicationPaused(false);
    }
    AppOpenAdManager& manager() { return Find<AppOpenAdManager>(); }
};

TEST_F(AppOpenAdManagerTest, TheFirstAdShowsFiveSecondsAfterStartAndCoversTheGame) {
    LoadScene(kAdStackWithAppOpen);
    RunFor(4.9);
    EXPECT_EQ(AppOpenShows(), 0);
    RunFor(0.15);
    EXPECT_EQ(LogCount("appOpen toggle:True"), 1);
    EXPECT_EQ(AppOpenShows(), 1);
    EXPECT_TRUE(SdkHost::Screen().OverlayOpen());
    EXPECT_EQ(LogCount("paused:True"), 1);
    EXPECT_EQ(LogCount("AppOpenAd presented."), 1);
    EXPECT_TRUE(AppOpenAdManager::isShowingAd);
    RunFor(3.1);
    EXPECT_FALSE(SdkHost::Screen().OverlayOpen());
    EXPECT_EQ(LogCount("paused:False"), 1);
    EXPECT_EQ(LogCount("AppOpenAd dismissed."), 1);
    EXPECT_FALSE(AppOpenAdManager::isShowingAd);
    EXPECT_EQ(AppOpenShows(), 1);  // the return from its own ad shows no second one
}

TEST_F(AppOpenAdManagerTest, AReturnFromTheHomeScreenShowsAnAdButAReturnFromTheGamesOwnAdDoesNot) {
    LoadScene(kAdStackWithAppOpen);
    RunFor(10.0);  // the start-up ad has come and gone, the next one is loaded
    ASSERT_EQ(AppOpenShows(), 1);
    ASSERT_NE(manager().ad.load(), nullptr);

    Find<AdsManager>().ShowInterstitial();
    EXPECT_TRUE(AppOpenAdManager::isInterstialAdPresent);
    RunFor(3.5);  // the interstitial closes, the game comes back
    EXPECT_EQ(Count("MediatedAds", "OnInterstitialHidden"), 1);
    EXPECT_EQ(AppOpenShows(), 1);
    EXPECT_FALSE(AppOpenAdManager::isInterstialAdPresent);

    // The return from the start-up ad logged the first of these lines (and found that ad still showing).
    EXPECT_EQ(LogCount("AppOpenAd show on pause:"), 1);
    HomeAndBack();
    EXPECT_EQ(LogCount("AppOpenAd show on pause:"), 2);
    EXPECT_EQ(AppOpenShows(), 2);
}

TEST_F(AppOpenAdManagerTest, ASecondShowWithinASecondIsHeldBackByTheToggle) {
    LoadScene(kAdStackWithAppOpen);
    Step();                    // Start schedules the start-up show
    manager().CancelInvoke();  // no start-up show: this test shows by itself
    RunFor(1.5);
    manager().ShowAppOpenAd();
    manager().ShowAppOpenAd();
    EXPECT_EQ(LogCount("appOpen toggle:True"), 1);
    EXPECT_EQ(LogCount("appOpen toggle:False"), 1);
    EXPECT_EQ(AppOpenShows(), 1);
}

TEST_F(AppOpenAdManagerTest, ShowingTheSameAdTwiceReportsItsPaidImpressionOnceAndLoadsOneNext) {
    LoadScene(kAdStackWithAppOpen);
    Step();
    manager().CancelInvoke();
    RunFor(1.5);
    ASSERT_NE(manager().ad.load(), nullptr);
    const int loads = Count("DirectAds", "LoadAppOpenAd");
    manager().toggle = false;
    manager().ShowAppOpenAd();  // held back by the toggle, after the handlers went on
    manager().toggle = true;
    manager().ShowAppOpenAd();
    ASSERT_EQ(AppOpenShows(), 1);
    RunFor(4.0);  // presented, impression, paid, dismissed
    int paid = 0;
    for (const auto* e : Events("Analytics", "LogEvent")) paid += e->data["name"] == "paid_ad_impression";
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(Count("Attribution", "TrackAdRevenue"), 1);
    EXPECT_EQ(LogCount("AppOpenAd presented."), 1);
    EXPECT_EQ(LogCount("AppOpenAd dismissed."), 1);
    EXPECT_EQ(Count("DirectAds", "LoadAppOpenAd"), loads + 2);  // one at the impression, one at the dismissal
}

TEST_F(AppOpenAdManagerTest, AResumeWithNoAdLoadedStartsALoadAndShowsNothing) {
    Set("direct.fill.appOpen", 0.0);
    LoadScene(kAdStackWithAppOpen);
    RunFor(1.5);
    EXPECT_EQ(LogCount("Failed to load the ad. (reason: No fill)"), 1);
    HomeAndBack();
    EXPECT_EQ(LogCount("AppOpenAd  ad == null"), 1);
    EXPECT_EQ(Count("DirectAds", "LoadAppOpenAd"), 2);
    EXPECT_EQ(AppOpenShows(), 0);
}

TEST_F(AppOpenAdManagerTest, TheStartUpShowFindsTheAdStillLoading) {
    Set("direct.loadSeconds", 6.0);
    LoadScene(kAdStackWithAppOpen);
    RunFor(5.1);
    EXPECT_EQ(LogCount("AppOpenAd  ad == null"), 1);
    EXPECT_EQ(Count("DirectAds", "LoadAppOpenAd"), 2);
    EXPECT_EQ(AppOpenShows(), 0);
    HomeAndBack();  // the resume finds no ad either, and asks once more
    EXPECT_EQ(LogCount("AppOpenAd  ad == null"), 2);
    EXPECT_EQ(Count("DirectAds", "LoadAppOpenAd"), 3);
}

TEST_F(AppOpenAdManagerTest, TheSdkThreadStoresTheLoadedAdAtOnceAndTheLogLineFollowsOnTheMainThread) {
    LoadScene(kAdStackWithAppOpen);
    for (int i = 0; i < 300 && Count("DirectAds", "OnAppOpenAdLoaded") == 0; ++i) Step();
    ASSERT_EQ(Count("DirectAds", "OnAppOpenAdLoaded"), 1);
    EXPECT_NE(manager().ad.load(), nullptr);  // written by the completion on the SDK's thread
    EXPECT_TRUE(manager().IsAdAvailable());
    EXPECT_EQ(LogCount("End Request  "), 0);
    Step();
    EXPECT_EQ(LogCount("End Request  "), 1);
}

TEST_F(AppOpenAdManagerTest, ALoadedAdCountsAsAvailableForFourHours) {
    LoadScene(kAdStackWithAppOpen);
    Step();
    manager().CancelInvoke();  // no start-up show, so the first ad stays
    RunFor(1.5);
    ASSERT_TRUE(manager().IsAdAvailable());
    RunFor(3.9 * 3600.0, 60.0);
    EXPECT_TRUE(manager().IsAdAvailable());
    RunFor(0.2 * 3600.0, 60.0);
    EXPECT_FALSE(manager().IsAdAvailable());
}

TEST_F(AppOpenAdManagerTest, TheSdkThreadMayRaiseTheShowNotificationsWhileTheGameReadsTheFlags) {
    // A real SDK raises these whenever it likes; a thread-sanitizer build checks that nothing races here.
    LoadScene(kAdStackWithAppOpen);
    Step();
    manager().CancelInvoke();
    RunFor(1.5);
    const std::shared_ptr<DirectAd> loaded = manager().ad.load();
    ASSERT_NE(loaded, nullptr);
    manager().toggle = false;
    manager().ShowAppOpenAd();  // subscribes the handlers; the toggle holds the show back
    std::thread sdkThread([loaded] {
        for (int i = 0; i < 500; ++i) {
            loaded->onAdOpening.Emit();
            loaded->onAdClosed.Emit();
        }
    });
    // What ShowAppOpenAd and the resume rule read, meanwhile, on this thread.
    [[maybe_unused]] volatile bool seen = false;  // volatile: the reads must happen
    for (int i = 0; i < 20000; ++i) seen = AppOpenAdManager::isShowingAd;
    sdkThread.join();
    EXPECT_FALSE(AppOpenAdManager::isShowingAd);  // the last notification was the dismissal
    RunFor(0.1);
    EXPECT_EQ(LogCount("AppOpenAd dismissed."), 500);
    EXPECT_EQ(LogCount("AppOpenAd presented."), 500);
}

}  // namespace
}  // namespace dd
