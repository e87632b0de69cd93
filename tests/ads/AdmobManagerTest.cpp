// The direct network adapter over its stand-in, whose notifications come on its own thread: the
// rectangle banner's life, the fallback video before initialisation and the paid report in micro-units.
#include <gtest/gtest.h>

#include "ads/AdmobManager.h"
#include "ads/AdsTestScenes.h"
#include "platform/engine/base/Time.h"
#include "platform/sdk/SdkScreen.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class AdmobManagerTest : public SdkWorldTest {
protected:
    AdmobManager& admob() { return Find<AdmobManager>(); }
    int BannerViewsCreated() const { return Count("DirectAds", "CreateBannerView"); }
    // Frames until the direct SDK has raised `name` for a banner view.
    void StepUntilBanner(const std::string& name) {
        // 600 frames are 10 s at 60 frames per second, far beyond a load of about 1 s, so a
        // notification that does not come ends the loop and fails the assertion below. The count
        // starts at the last clear.
        for (int i = 0; i < 600 && Count("DirectAds", name) == 0; ++i) Step();
        // A failed ASSERT returns from this helper only; the calling test runs on.
        ASSERT_EQ(Count("DirectAds", name), 1);
    }
};

TEST_F(AdmobManagerTest, BeforeInitialisationTheFallbackVideoStartsNothing) {
    LoadScene(kAdStack);
    admob().ShowRewardedAd();
    EXPECT_EQ(LogCount("No Video Ad Available"), 1);
    EXPECT_EQ(Count("DirectAds", "CreateRewardedAd"), 0);
    EXPECT_EQ(Count("DirectAds", "Show"), 0);
    // Initialisation takes about 0.5 s. The adapter then creates its rewarded ad by itself, so a
    // count of 1 also shows that the early call left no second request behind.
    RunFor(0.6);
    EXPECT_EQ(LogCount("Admob Initialize Successfully"), 1);
    EXPECT_EQ(Count("DirectAds", "CreateRewardedAd"), 1);
}

TEST_F(AdmobManagerTest, TheRectangleBannerIsShownWhenLoadedAndCreatedAnewAfterItWasDestroyed) {
    LoadScene(kAdStack);
    admob().RequestRectBanner();
    EXPECT_EQ(BannerViewsCreated(), 1);
    EXPECT_EQ(Events("DirectAds", "CreateBannerView")[0]->data["size"], "MediumRectangle");
    RunFor(1.2);
    EXPECT_TRUE(admob().IsRectBannerReady());
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 1);  // a new view shows itself once loaded

    // With a view ready, the same call shows it in place of creating one. That is why the
    // RequestRectBanner line stands at 2 in the end although the test makes three calls.
    admob().RequestRectBanner();
    EXPECT_EQ(LogCount("Admob ShowRectBanner:True"), 1);
    EXPECT_EQ(BannerViewsCreated(), 1);

    admob().DestroyRectBanner();
    EXPECT_FALSE(admob().IsRectBannerReady());
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 0);
    admob().RequestRectBanner();
    EXPECT_EQ(BannerViewsCreated(), 2);
    EXPECT_EQ(LogCount("Admob RequestRectBanner"), 2);
}

TEST_F(AdmobManagerTest, ANotificationOfADestroyedViewDoesNotMarkTheNextRequestReady) {
    LoadScene(kAdStack);
    admob().RequestRectBanner();
    StepUntilBanner("OnAdLoaded");  // raised on the SDK's thread; the adapter hears of it next frame
    EXPECT_FALSE(admob().IsRectBannerReady());
    // The load is raised but not yet handled, so the step below delivers it after the view is
    // gone. If it still set the ready flag, the next request would take the show path and create
    // nothing.
    admob().DestroyRectBanner();
    Step();
    EXPECT_FALSE(admob().IsRectBannerReady());
    admob().RequestRectBanner();
    EXPECT_EQ(BannerViewsCreated(), 2);  // a new view, not a show of the destroyed one
}

TEST_F(AdmobManagerTest, NotificationsReachTheAdapterOnTheFrameAfterTheSdkRaisedThem) {
    LoadScene(kAdStack);
    admob().RequestRectBanner();
    StepUntilBanner("OnAdLoaded");
    const int raisedAt = Time::frameCount;
    EXPECT_EQ(LogCount("Admob _rectBanner AdLoaded event received:"), 0);
    Step();
    EXPECT_EQ(Time::frameCount, raisedAt + 1);
    EXPECT_EQ(LogCount("Admob _rectBanner AdLoaded event received:"), 1);
    EXPECT_TRUE(admob().IsRectBannerReady());
}

TEST_F(AdmobManagerTest, APaidValueInMicroUnitsIsReportedInDollars) {
    struct Case {
        int64_t micros;
        double value;
    };
    // Micros divided by 1,000,000 give the value, so 2'500'000 becomes 2.5. The third value is
    // expected through float: 1.234567 has no exact float form, and the widened float differs from
    // the double literal.
    for (const Case& c :
         {Case{2'500'000, 2.5}, Case{1'000'000, 1.0}, Case{1'234'567, static_cast<double>(1.234567f)}}) {
        SCOPED_TRACE(c.micros);
        events.clear();
        // Called on the class with no scene loaded by this test, so exactly one analytics event is
        // expected per case.
        AdmobManager::PaidReport("rectBanner", c.micros);
        const auto sent = Events("Analytics", "LogEvent");
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0]->data["name"], "paid_ad_impression");
        const auto& p = sent[0]->data["parameters"];
        EXPECT_EQ(p.dump(), EventLog::Data({{"ad_platform", "admob"},
                                            {"ad_source", "admob"},
                                            {"ad_unit_name", "rectBanner"},
                                            {"ad_format", "rectBanner"},
                                            {"value", c.value},
                                            {"currency", "USD"}})
                                .dump());
        const auto revenue = Events("Attribution", "TrackAdRevenue");
        ASSERT_EQ(revenue.size(), 1u);
        EXPECT_EQ(revenue[0]->data["source"], "admob_sdk");
        EXPECT_EQ(revenue[0]->data["revenue"], c.value);
        EXPECT_EQ(revenue[0]->data["network"], "");
    }
}

TEST_F(AdmobManagerTest, ALoadedRectangleBannerReportsItsImpressionWithItsLabel) {
    // The 2.5 dollars set here reach the adapter as 2'500'000 micros and must come back as 2.5 in
    // the report.
    Set("revenueUsd", 2.5);
    LoadScene(kAdStack);
    admob().RequestRectBanner();
    RunFor(1.2);
    ASSERT_EQ(Count("DirectAds", "OnPaidEvent"), 1);
    EXPECT_EQ(Events("DirectAds", "OnPaidEvent")[0]->data["valueMicros"], 2'500'000);
    bool reported = false;
    // Other events may be logged too, so the one with this label is picked out. The flag keeps the
    // test from passing when none matches.
    for (const auto* e : Events("Analytics", "LogEvent"))
        if (e->data["parameters"].value("ad_unit_name", "") == "rectBanner") {
            EXPECT_EQ(e->data["parameters"]["value"], 2.5);
            reported = true;
        }
    EXPECT_TRUE(reported);
}

TEST_F(AdmobManagerTest, APaidImpressionIsReportedEvenWhenItsViewIsGoneBeforeTheNextFrame) {
    struct Case {
        const char* what;
        bool replaced;  // a new view requested at once, as the next menu does
    };
    LoadScene(kAdStack);
    for (const Case& c : {Case{"destroyed", false}, Case{"replaced", true}}) {
        SCOPED_TRACE(c.what);
        events.clear();
        admob().RequestRectBanner();
        StepUntilBanner("OnPaidEvent");  // raised on the SDK's thread; the report is due next frame
        admob().DestroyRectBanner();
        if (c.replaced) admob().RequestRectBanner();
        Step();
        int reported = 0;
        for (const auto* e : Events("Analytics", "LogEvent"))
            reported += e->data["name"] == "paid_ad_impression" &&
                        e->data["parameters"].value("ad_unit_name", "") == "rectBanner";
        // The replacement view was requested one frame ago and has not loaded yet, so the single
        // report belongs to the destroyed view.
        EXPECT_EQ(reported, 1);
        EXPECT_EQ(Count("Attribution", "TrackAdRevenue"), 1);
        admob().DestroyRectBanner();
    }
}

}  // namespace
}  // namespace dd
