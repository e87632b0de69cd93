// The local mediated ad SDK: what a load answers and why, a full-screen show covering the game, the
// banner views, and an SDK key that never reaches the event log.
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/base/Time.h"
#include "platform/engine/object/Behaviour.h"
#include "platform/sdk/MediatedAdSdk.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

// Ads are loaded and shown here by stepping simulated frames, and the answers are gathered from
// the SDK's signals. Those answers come later and not as return values, so the tests that watch
// signals connect them before they load or show. Waits come in pairs, one ending just short of a
// delay and one just past it, which pins the delay from both sides. The state of the SDK lives in
// the fixture's host, and a new host means a new SDK with no handlers.
constexpr const char* kUnit = "0123456789abcdef";

// Records the pauses the game is told about.
class PauseProbe : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class MediatedAdStandInTest : public SdkFixture {
protected:
    // Looked up on each call and not kept, because a test may replace the host and a kept
    // reference would outlive its SDK.
    MediatedAdSdk& sdk() { return SdkHost::MediatedAds(); }
    // The half second lets initialisation finish, so a load made right after this call is not
    // refused as too early.
    void Initialize() {
        sdk().InitializeSdk();
        RunFor(0.5);
    }
    // One list for several signals, so that their order relative to each other can be checked.
    std::vector<std::string> heard;
};

TEST_F(MediatedAdStandInTest, ALoadIsFilledOrFailsWithTheCodeOfItsReason) {
    struct Case {
        const char* name;
        bool initialized;
        std::string unit;
        const char* reachability;
        double fill;
        int code;  // 0: loaded
    };
    // Each failing row differs from "filled" in one field only, so its code can have no other
    // cause. The offline row, for example, keeps a fill of 1.0.
    const Case cases[] = {
        {"filled", true, kUnit, "wifi", 1.0, 0},
        {"no fill", true, kUnit, "wifi", 0.0, 204},
        {"no network", true, kUnit, "offline", 1.0, MediatedAdSdk::kNoNetwork},
        {"a placeholder unit", true, "YOUR_BANNER_AD_UNIT_ID", "wifi", 1.0, MediatedAdSdk::kInvalidAdUnit},
        {"upper-case hex", true, "0123456789ABCDEF", "wifi", 1.0, MediatedAdSdk::kInvalidAdUnit},
        {"before initialisation", false, kUnit, "wifi", 1.0, MediatedAdSdk::kNotInitialized},
    };
    int loaded = 0;
    std::vector<int> failures;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this reset, make_unique would build the second host while the first still lives.
        host.reset();
        host = std::make_unique<SdkHost>(data.Path(), true);  // a fresh SDK, not initialised
        sdk().interstitial.onLoaded.Connect([&](const std::string&, const MediatedAdInfo&) { ++loaded; });
        sdk().interstitial.onLoadFailed.Connect(
            [&](const std::string&, const MediatedErrorInfo& e) { failures.push_back(e.code); });
        // The handlers write to variables that outlast the pass, so the previous row's results are
        // cleared first.
        loaded = 0;
        failures.clear();
        Set("reachability", c.reachability);
        Set("mediated.fill.interstitial", c.fill);
        if (c.initialized) Initialize();
        sdk().LoadInterstitial(c.unit);
        // Refusals wait like fills do: at 0.9 seconds neither has come, and by 1.1 exactly one
        // has, even for a malformed unit.
        RunFor(0.9);
        EXPECT_EQ(loaded + static_cast<int>(failures.size()), 0);  // a load takes "mediated.loadSeconds"
        RunFor(0.2);
        EXPECT_EQ(loaded, c.code == 0 ? 1 : 0);
        // Comparing the whole list also catches a failure that is reported twice or next to a
        // load.
        EXPECT_EQ(failures, c.code == 0 ? std::vector<int>{} : std::vector<int>{c.code});
        EXPECT_EQ(sdk().IsInterstitialReady(c.unit), c.code == 0);
    }
}

TEST_F(MediatedAdStandInTest, AShownAdCoversTheGamePaysOnceAndEndsWithTheRewardThenHidden) {
    GameObject::Create("Probe").AddComponent<PauseProbe>();
    auto& probe = *world.FindObjectOfType<PauseProbe>();
    sdk().rewarded.onDisplayed.Connect(
        [&](const std::string&, const MediatedAdInfo&) { heard.push_back("displayed"); });
    sdk().rewarded.onRevenuePaid.Connect([&](const std::string&, const MediatedAdInfo& i) {
        heard.push_back("paid " + i.networkName + " " + i.adFormat);
    });
    sdk().rewarded.onReceivedReward.Connect(
        [&](const std::string&, const MediatedReward&, const MediatedAdInfo&) { heard.push_back("reward"); });
    sdk().rewarded.onHidden.Connect([&](const std::string&, const MediatedAdInfo&) { heard.push_back("hidden"); });
    Initialize();
    sdk().LoadRewardedAd(kUnit);
    RunFor(1.1);
    ASSERT_TRUE(sdk().IsRewardedAdReady(kUnit));
    sdk().ShowRewardedAd(kUnit);
    EXPECT_FALSE(sdk().IsRewardedAdReady(kUnit));  // one ad, one show
    EXPECT_TRUE(heard.empty());                    // the ad's screen comes to the front at the end of the frame
    Frame();
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "paid AdMob REWARDED"}));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(probe.pauses, std::vector<bool>{true});
    const double gameTime = Time::timeAsDouble;
    // The ad closes between 2.9 and 3.1 seconds after it opened. Its countdown cannot run on game
    // time, which is stopped, or it would never close.
    RunFor(2.9);
    EXPECT_EQ(Time::timeAsDouble, gameTime);  // game time stands still behind the ad
    EXPECT_TRUE(SdkHost::Screen().OverlayOpen());
    RunFor(0.2);
    EXPECT_FALSE(SdkHost::Screen().OverlayOpen());
    EXPECT_EQ(Time::timeScale, 1.0f);
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(heard, (std::vector<std::string>{"displayed", "paid AdMob REWARDED", "reward", "hidden"}));
}

TEST_F(MediatedAdStandInTest, ShowsThatCannotHappenReportADisplayFailure) {
    std::vector<int> codes;
    sdk().interstitial.onDisplayFailed.Connect(
        [&](const std::string&, const MediatedErrorInfo& e, const MediatedAdInfo&) { codes.push_back(e.code); });
    Initialize();
    sdk().ShowInterstitial(kUnit);  // nothing loaded
    Frame();
    // Set only after the first show, so that show fails for want of an ad. The load below still
    // fills; the configured error strikes when the ad is shown, which is why the second code is
    // -23 and not kNotReady.
    Set("mediated.displayErrorCode", -23);
    sdk().LoadInterstitial(kUnit);
    RunFor(1.1);
    sdk().ShowInterstitial(kUnit);
    Frame();
    EXPECT_EQ(codes, (std::vector<int>{MediatedAdSdk::kNotReady, -23}));
    EXPECT_FALSE(SdkHost::Screen().OverlayOpen());
    EXPECT_FALSE(sdk().IsInterstitialReady(kUnit));  // a failed display used the ad up
}

TEST_F(MediatedAdStandInTest, ABannerLoadsByItselfAndIsSeenOnlyAfterAShow) {
    std::vector<std::string> loaded;
    sdk().banner.onLoaded.Connect([&](const std::string& unit, const MediatedAdInfo&) { loaded.push_back(unit); });
    int paid = 0;
    sdk().banner.onRevenuePaid.Connect([&](const std::string&, const MediatedAdInfo&) { ++paid; });
    Initialize();
    // Creating the banner starts its load; nothing here calls LoadBanner before the loaded signal
    // is checked.
    sdk().CreateBanner(kUnit, MediatedAdPosition::TopCenter);
    RunFor(1.1);
    EXPECT_EQ(loaded, std::vector<std::string>{kUnit});
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 0);
    sdk().ShowBanner(kUnit);
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 1);
    // Hiding keeps the loaded ad, so showing it again brings back the same one and must not pay a
    // second time.
    sdk().HideBanner(kUnit);
    sdk().ShowBanner(kUnit);
    EXPECT_EQ(paid, 1);  // one loaded ad, one impression
    sdk().DestroyBanner(kUnit);
    EXPECT_EQ(SdkHost::Screen().VisibleBannerCount(), 0);
    sdk().LoadBanner(kUnit);  // a destroyed unit is gone
    // The same wait was enough for the first load, so a count still at one means the call did
    // nothing.
    RunFor(1.1);
    EXPECT_EQ(loaded.size(), 1u);
}

TEST_F(MediatedAdStandInTest, TheSdkKeyIsCheckedButNeverWrittenDown) {
    const std::string key(86, 'k');
    struct Case {
        std::string key;
        const char* logged;
    };
    // The last row has 85 + 1 = 86 characters, the length of the good key, so it is the "!" that
    // makes it malformed.
    for (const Case& c : {Case{key, "well-formed"}, Case{"short-key", "malformed"}, Case{"", "missing"},
                          Case{std::string(85, 'k') + "!", "malformed"}}) {
        sdk().SetSdkKey(c.key);
        // Names and datas grow together, so once the last name is right, the last data belongs to
        // the same event.
        ASSERT_EQ(names.back(), "MediatedAds SetSdkKey");
        EXPECT_EQ(datas.back().dump(), std::string(R"({"key":")") + c.logged + "\"}");
    }
    // The host is still open, so the events must already be on disk and not wait for it to close.
    std::ifstream file(data.Path() / SdkHost::kEventFile);
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Shows that the events did reach the file; without it, the search for the key would pass on
    // an empty file.
    EXPECT_NE(text.find("SetSdkKey"), std::string::npos);
    EXPECT_EQ(text.find(key), std::string::npos);
}

TEST_F(MediatedAdStandInTest, FilledAdsTakeTheirNetworkNamesInTurn) {
    Set("mediated.networks", nlohmann::json::array({"AdMob", "OpenBid", "Gridline"}));
    std::vector<std::string> networks;
    sdk().interstitial.onLoaded.Connect(
        [&](const std::string&, const MediatedAdInfo& i) { networks.push_back(i.networkName); });
    Initialize();
    // Three names and four loads: the fourth wraps round to "AdMob". Each ad is shown and its
    // roughly three seconds waited out, so the next load starts with none left over.
    for (int i = 0; i < 4; ++i) {
        sdk().LoadInterstitial(kUnit);
        RunFor(1.1);
        sdk().ShowInterstitial(kUnit);
        RunFor(3.2);
    }
    EXPECT_EQ(networks, (std::vector<std::string>{"AdMob", "OpenBid", "Gridline", "AdMob"}));
}

}  // namespace
}  // namespace dd
