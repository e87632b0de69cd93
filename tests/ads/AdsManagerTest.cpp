// The mediated network adapter over its stand-in: reloading with back-off, the banner units and the
// paid-impression reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "ads/AdsCaller.h"
#include "ads/AdsManager.h"
#include "ads/AdsTestScenes.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class AdsManagerTest : public SdkWorldTest {
protected:
    // Game-time gaps between a failed load and the load that follows it (in the same frame: 0).
    std::vector<double> RetryDelays(const std::string& failed, const std::string& load) const {
        std::vector<double> delays;
        const auto failures = Events("MediatedAds", failed);
        const auto loads = Events("MediatedAds", load);
        // Each failure is paired with the first load at or after it, which relies on events being
        // listed in time order. A failure at 1.0 s and a load at 3.0 s give 2.0; a failure with no
        // later load adds nothing.
        for (const auto* f : failures)
            for (const auto* l : loads)
                if (l->gameTime >= f->gameTime) {
                    // Rounded to hundredths, because loads start on frame boundaries and a wait
                    // can miss its nominal length by a fraction of a frame.
                    delays.push_back(std::round((l->gameTime - f->gameTime) * 100.0) / 100.0);
                    break;
                }
        return delays;
    }
};

struct BackOffCase {
    const char* fill;
    const char* load;
    const char* failed;
    const char* loaded;
    const char* show;
};

// GoogleTest finds this by overload and prints the short name as the parameter in its output, not
// the raw bytes of the struct.
void PrintTo(const BackOffCase& c, std::ostream* out) { *out << c.show; }

class BackOffTest : public AdsManagerTest, public ::testing::WithParamInterface<BackOffCase> {};

TEST_P(BackOffTest, FailedLoadsRetryAfterTwoFourAndEightSecondsAndASuccessResetsTheCount) {
    const BackOffCase& c = GetParam();
    Set(c.fill, 0.0);
    Set("mediated.loadSeconds", 0.5);
    LoadScene(kAdStack);
    // The sum is 16.2 s. It ends just after the third wait, while the fourth load is still under
    // way, so three failures are logged and each has its reload.
    RunFor(0.6 + 0.5 + 2 + 0.5 + 4 + 0.5 + 8 + 0.1);  // three failures and their reloads
    EXPECT_EQ(RetryDelays(c.failed, c.load), (std::vector<double>{2.0, 4.0, 8.0}));
    EXPECT_EQ(LogCount(std::string(c.load) == "LoadInterstitial" ? "Interstitial failed to load with error code: 204"
                                                                 : "Rewarded ad failed to load with error code: 204"),
              3);

    Set(c.fill, 1.0);
    RunFor(16.6);  // the fourth reload, 16 s after the third failure, succeeds
    ASSERT_EQ(Count("MediatedAds", c.loaded), 1);
    // Set back only after the ad has loaded, so there is one to show and the load that follows it
    // fails.
    Set(c.fill, 0.0);
    events.clear();
    // Showing and closing the ad loads the next one at once; it fails and waits 2 s again.
    AdsManager& ads = Find<AdsManager>();
    if (std::string(c.show) == "interstitial") ads.ShowInterstitial();
    else ads.ShowRewardedAd();
    // 3.2 s cover the ad's own 3 s on screen, 0.5 s the failing load and 2.1 s the wait. A retry
    // count that had not been reset would give a longer wait than 2 s.
    RunFor(3.2 + 0.5 + 2.1);
    EXPECT_EQ(RetryDelays(c.failed, c.load), (std::vector<double>{2.0}));
}

TEST_P(BackOffTest, TheWaitStopsGrowingAtTwoMinutes) {
    const BackOffCase& c = GetParam();
    Set(c.fill, 0.0);
    Set("mediated.loadSeconds", 0.5);
    LoadScene(kAdStack);
    // Waits double from 2 s, so the seventh would be 128 s and is held at 120. The eighth repeats
    // 120, which shows a ceiling and not a slower growth. The run comes to about 371 s of game
    // time.
    RunFor(0.6 + 8 * 0.5 + 2 + 4 + 8 + 16 + 32 + 64 + 120 + 120 + 0.1, 0.05);
    EXPECT_EQ(RetryDelays(c.failed, c.load), (std::vector<double>{2, 4, 8, 16, 32, 64, 120, 120}));
}

INSTANTIATE_TEST_SUITE_P(Formats, BackOffTest,
                         ::testing::Values(BackOffCase{"mediated.fill.interstitial", "LoadInterstitial",
                                                       "OnInterstitialLoadFailed", "OnInterstitialLoaded",
                                                       "interstitial"},
                                           BackOffCase{"mediated.fill.rewarded", "LoadRewardedAd",
                                                       "OnRewardedAdLoadFailed", "OnRewardedAdLoaded", "rewarded"}));

struct ImpressionCase {
    const char* network;
    std::vector<std::string> names;
};

void PrintTo(const ImpressionCase& c, std::ostream* out) { *out << c.network; }

class ImpressionTest : public AdsManagerTest, public ::testing::WithParamInterface<ImpressionCase> {};

TEST_P(ImpressionTest, AnImpressionFromAdMobLogsOnlyThePaidEventAndAnyOtherNetworkLogsBoth) {
    const ImpressionCase& c = GetParam();
    // With one network on offer, the impression's source is known in advance.
    Set("mediated.networks", nlohmann::json::array({c.network}));
    Set("mediated.fill.banner", 0.0);  // no banner impressions in the way
    LoadScene(kAdStack);
    RunFor(2.0);
    events.clear();
    Find<AdsManager>().ShowInterstitial();
    RunFor(0.1);
    const auto logged = Events("Analytics", "LogEvent");
    std::vector<std::string> names;
    for (const auto* e : logged) names.push_back(e->data["name"]);
    // The show logs this event as well, and it is not an impression report. Removing it keeps the
    // others in order, so the comparison checks their sequence too.
    names.erase(std::remove(names.begin(), names.end(), "Show_Interstitial_MAX_Interstitial_MAX"), names.end());
    EXPECT_EQ(names, c.names);
    const std::string parameters =
        std::string(R"({"ad_platform":"AppLovin","ad_source":")") + c.network +
        R"(","ad_unit_name":"00000000000000a1","ad_format":"INTER","value":0.0025,"currency":"USD"})";
    for (const auto* e : logged) {
        // The show event removed from the names above is still in this list, so only events that
        // carry parameters are compared. Both impression events must carry the same ones.
        if (e->data.contains("parameters")) {
            EXPECT_EQ(e->data["parameters"].dump(), parameters);
        }
    }
    const auto revenue = Events("Attribution", "TrackAdRevenue");
    ASSERT_EQ(revenue.size(), 1u);
    EXPECT_EQ(revenue[0]->data.dump(),
              std::string(R"({"source":"applovin_max_sdk","revenue":0.0025,"currency":"USD","network":")") + c.network +
                  R"(","unit":"INTER_00000000000000a1"})");
}

// The lower-case "admob" case pins that the network name is matched with its case: only "AdMob"
// drops the ad_impression event.
INSTANTIATE_TEST_SUITE_P(Networks, ImpressionTest,
                         ::testing::Values(ImpressionCase{"AdMob", {"paid_ad_impression"}},
                                           ImpressionCase{"OpenBid", {"ad_impression", "paid_ad_impression"}},
                                           ImpressionCase{"admob", {"ad_impression", "paid_ad_impression"}}));

TEST_F(AdsManagerTest, AFailedFlooringBannerCreatesTheSimpleOneAndItsLoadSetsBothReadyFlags) {
    LoadScene(kAdStack);
    AdsManager& ads = Find<AdsManager>();
    // Changed after the scene is loaded but before initialisation ends at about 0.5 s, so the
    // first flooring banner is already created with this id.
    ads.flooringBannerAdUnitId = "YOUR_FlooringBANNER_AD_UNIT_ID";  // the placeholder: no such unit
    RunFor(2.0);
    EXPECT_EQ(LogCount("Max flooring banner is failed"), 1);
    EXPECT_EQ(LogCount("InitializeSimpleBannerAds Max"), 1);
    // The flooring load fails at about 1.5 s and the simple unit is created then; its own 1 s load
    // ends at about 2.5 s, inside this second run.
    RunFor(1.0);
    EXPECT_EQ(LogCount("Max flooring banner is loaded"), 1);  // the flooring handlers hear the simple unit too
    EXPECT_EQ(LogCount("Max simple banner is loaded"), 1);
    EXPECT_TRUE(ads.IsFlooringBannerAdAvailable());
    EXPECT_TRUE(ads.IsBannerAdAvailable());
}

TEST_F(AdsManagerTest, WhileEveryBannerLoadFailsTheSimpleBannerIsRecreatedAfterGrowingWaits) {
    Set("mediated.fill.banner", 0.0);
    Set("mediated.loadSeconds", 0.5);
    LoadScene(kAdStack);
    // Six loads fail, at about 1, 1.5, 4, 8.5, 17 and 33.5 s, and the run ends at 33.7 s. The
    // sixth failure has no CreateBanner after it yet, hence five delays and five log lines.
    RunFor(0.6 + 6 * 0.5 + 2 + 4 + 8 + 16 + 0.1);
    // The flooring unit fails, the simple unit comes at once, then after 2, 4, 8 and 16 s.
    EXPECT_EQ(RetryDelays("OnBannerLoadFailed", "CreateBanner"), (std::vector<double>{0, 2, 4, 8, 16}));
    EXPECT_EQ(LogCount("InitializeSimpleBannerAds Max"), 5);

    AdsManager& ads = Find<AdsManager>();
    Set("mediated.fill.banner", 1.0);
    // The sixth failure waits 32 s, and 0.5 s of loading follows; the rest is margin.
    RunFor(32.6);  // the next one loads: the count starts again
    EXPECT_TRUE(ads.IsBannerAdAvailable());
    EXPECT_EQ(Field(ads, "bannerRetryAttempt"), 0);
}

TEST_F(AdsManagerTest, WithoutAMediatedVideoTheDirectAdapterTakesOverAndNothingIsReportedHere) {
    Set("mediated.fill.rewarded", 0.0);
    LoadScene(kAdStack);
    // Long enough for the direct adapter to have its own video loaded, which the fallback needs in
    // order to show at once.
    RunFor(2.0);
    events.clear();
    Find<AdsManager>().ShowRewardedAd();
    EXPECT_EQ(Count("MediatedAds", "ShowRewardedAd"), 0);
    EXPECT_EQ(Count("Progression", "AddDesignEvent"), 0);
    ASSERT_EQ(Count("DirectAds", "Show"), 1);
    const auto ad = Events("Progression", "AddAdEvent");
    ASSERT_EQ(ad.size(), 1u);
    EXPECT_EQ(ad[0]->data["sdkName"], "admob");
    EXPECT_EQ(LogCount("True Show_RewardedVideo_Admob_Rewarded_Simple"), 1);
}

TEST_F(AdsManagerTest, TheSdkKeyNeverAppearsInTheLogOrTheEvents) {
    LoadScene(kAdStack);
    RunFor(2.0);
    ASSERT_EQ(Count("MediatedAds", "SetSdkKey"), 1);
    // The event records only a remark on the key's form, not the key.
    EXPECT_EQ(Events("MediatedAds", "SetSdkKey")[0]->data.dump(), R"({"key":"well-formed"})");
    for (const auto& e : events) EXPECT_EQ(e.data.dump().find(kSdkKey), std::string::npos) << e.name;
    for (const auto& line : log.Lines()) EXPECT_EQ(line.find(kSdkKey), std::string::npos) << line;
    std::ifstream file(data.Path() / SdkHost::kEventFile);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Finding the call's name shows that the file was opened and holds the event; without this, an
    // unreadable file would pass the next check.
    EXPECT_NE(text.find("SetSdkKey"), std::string::npos);
    EXPECT_EQ(text.find(kSdkKey), std::string::npos);
}

}  // namespace
}  // namespace dd
