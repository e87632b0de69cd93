// The local direct ad SDK: callbacks and notifications on its own thread, the event executor running
// the work in the next frame, the unit id form, banner views that show themselves, destroyed ads.
#include <gtest/gtest.h>

#include <thread>

#include "platform/engine/base/Time.h"
#include "platform/sdk/DirectAdSdk.h"
#include "platform/sdk/DirectAdStandIn.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/SdkScreen.h"

namespace dd {
namespace {

// A well-formed id, which the other cases vary: a 16-digit publisher number, a slash and a
// 10-digit unit number.
constexpr const char* kUnit = "dd-ads-pub-1234567890123456/0000000001";

class DirectAdStandInTest : public SdkFixture {
protected:
    DirectAdSdk& sdk() { return SdkHost::DirectAds(); }
    // Initialises without a callback, then runs half a second of frames so that the SDK is ready
    // before a test loads anything; the first test shows that its callback has arrived within that
    // time.
    void Initialize() {
        sdk().Initialize(nullptr);
        RunFor(0.5);
    }
};

TEST_F(DirectAdStandInTest, CallbacksComeOnTheSdksOwnThreadAndTheExecutorRunsTheWorkNextFrame) {
    const auto main = std::this_thread::get_id();
    // A default-constructed id stands for no thread, so comparing with it proves that the callback
    // ran at all; the comparison with main alone would also pass if it never came.
    std::thread::id initialisedOn, loadedOn, workOn;
    int framesToWork = -1;
    sdk().Initialize([&] { initialisedOn = std::this_thread::get_id(); });
    RunFor(0.5);
    EXPECT_NE(initialisedOn, std::thread::id());
    EXPECT_NE(initialisedOn, main);

    auto ad = sdk().CreateRewardedAd(kUnit);
    ad->onAdLoaded.Connect([&] {
        loadedOn = std::this_thread::get_id();
        // Taken on the SDK's thread and copied into the work, because this local is gone by the
        // time the work runs. Raised in frame 40 and run in frame 41, the work records 1; a result
        // of -1 means it never ran.
        const int raisedAt = Time::frameCount;
        sdk().ExecuteInUpdate([&, raisedAt] {
            workOn = std::this_thread::get_id();
            framesToWork = Time::frameCount - raisedAt;
        });
    });
    ad->LoadAd({});
    RunFor(1.1);
    EXPECT_EQ(loadedOn, initialisedOn);  // one worker thread for all of the SDK's callbacks
    EXPECT_EQ(workOn, main);
    EXPECT_EQ(framesToWork, 1);
    EXPECT_TRUE(ad->IsLoaded());
}

TEST_F(DirectAdStandInTest, OnlyUnitIdsOfThePublisherFormLoad) {
    struct Case {
        std::string unit;
        bool loads;
    };
    // The third id has one publisher digit too few and one unit digit too many, so its total
    // length equals that of a good id: each part has to be counted by itself.
    const Case cases[] = {{kUnit, true},
                          {"dd-ads-pub-1234567890123456/000000001", false},   // 9-digit unit
                          {"dd-ads-pub-123456789012345/00000000012", false},  // 15-digit publisher
                          {"xx-ads-pub-1234567890123456/0000000001", false},
                          {"dd-ads-pub-1234567890123456-0000000001", false},
                          {"", false}};
    for (const Case& c : cases) EXPECT_EQ(DirectAdStandIn::IsWellFormedUnitId(c.unit), c.loads) << c.unit;
    Initialize();
    std::vector<int> codes;
    // A malformed id still yields an ad object; the refusal arrives later through
    // onAdFailedToLoad. Collecting the codes in a vector also catches a failure reported twice.
    auto ad = sdk().CreateInterstitialAd("ca-something");
    ad->onAdFailedToLoad.Connect([&](const DirectAdError& e) { codes.push_back(e.code); });
    ad->LoadAd({});
    RunFor(1.1);
    EXPECT_EQ(codes, std::vector<int>{DirectAdSdk::kInvalidRequest});
}

TEST_F(DirectAdStandInTest, AnAppOpenAdArrivesThroughItsCompletionEitherLoadedOrWithAMessage) {
    Initialize();
    std::shared_ptr<DirectAd> got;
    std::string message;
    // Overwrites both results on every call, so the second load can reuse it: got turning from an
    // ad to null shows that the completion ran again.
    auto completion = [&](std::shared_ptr<DirectAd> ad, std::optional<DirectAdError> error) {
        got = std::move(ad);
        message = error ? error->message : "";
    };
    sdk().LoadAppOpenAd(kUnit, ScreenOrientation::Landscape, {}, completion);
    RunFor(1.1);
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->IsLoaded());
    EXPECT_EQ(got->Format(), DirectAdFormat::AppOpen);

    // A fill of 0 makes the next load fail, even though the SDK is already initialised.
    Set("direct.fill.appOpen", 0.0);
    sdk().LoadAppOpenAd(kUnit, ScreenOrientation::Landscape, {}, completion);
    RunFor(1.1);
    EXPECT_EQ(got, nullptr);
    EXPECT_EQ(message, "No fill");
}

TEST_F(DirectAdStandInTest, ABannerViewShowsItselfOnceLoadedAndADestroyedOneIsSilent) {
    Initialize();
    auto view = sdk().CreateBannerView(kUnit, DirectAdSize::MediumRectangle, DirectAdPosition::BottomLeft);
    int loaded = 0, paid = 0;
    view->onAdLoaded.Connect([&] { ++loaded; });
    view->onPaidEvent.Connect([&](const DirectAdValue& v) { paid += static_cast<int>(v.valueMicros); });
    view->LoadAd({});
    RunFor(1.1);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 1);
    EXPECT_EQ(paid, 2500);  // "revenueUsd" 0.0025 in micro-units
    view->Hide();
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 0);
    view->Show();
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 1);

    // No frame runs between the two calls, so the load is still pending at Destroy. The first
    // load's banner is on screen at this point, so the count of 0 below also shows that Destroy
    // takes it down.
    view->LoadAd({});
    view->Destroy();
    RunFor(1.1);
    EXPECT_EQ(loaded, 1);  // the load under way when it was destroyed raised nothing
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 0);
}

TEST_F(DirectAdStandInTest, AShownRewardedAdOpensPaysAndClosesWithTheRewardWhenWatched) {
    struct Case {
        const char* outcome;
        std::vector<std::string> heard;
    };
    for (const Case& c : {Case{"watched", {"opening", "impression", "paid", "earned", "closed"}},
                          Case{"closedEarly", {"opening", "impression", "paid", "closed"}}}) {
        SCOPED_TRACE(c.outcome);
        // Destroys the old host before the next is built; the assignment alone would construct the
        // new one while the old still existed.
        host.reset();
        host = std::make_unique<SdkHost>(data.Path(), true);
        Set("rewarded", c.outcome);
        Initialize();
        std::vector<std::string> heard;
        auto ad = sdk().CreateRewardedAd(kUnit);
        ad->onAdOpening.Connect([&] { heard.push_back("opening"); });
        ad->onAdImpressionRecorded.Connect([&] { heard.push_back("impression"); });
        ad->onPaidEvent.Connect([&](const DirectAdValue&) { heard.push_back("paid"); });
        ad->onUserEarnedReward.Connect([&](const DirectReward&) { heard.push_back("earned"); });
        ad->onAdClosed.Connect([&] { heard.push_back("closed"); });
        ad->LoadAd({});
        RunFor(1.1);
        ad->Show();
        // One frame is enough for the overlay to open; the 3.1 seconds after it carry the ad
        // through to its close.
        Frame();
        EXPECT_TRUE(SdkHost::Screen().OverlayOpen());
        RunFor(3.1);
        EXPECT_EQ(heard, c.heard);
        // Showing uses the ad up, whether or not the reward was earned.
        EXPECT_FALSE(ad->IsLoaded());
    }
}

}  // namespace
}  // namespace dd
