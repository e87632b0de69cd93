// The shipped splash scene end to end: the real program, headless, with its services' stand-ins —
// what they print, the event file they leave in the data folder, and the "sdk" script command.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class SplashSceneTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::string& script) {
        // Reachability forced, so the run does not depend on this machine's network.
        return PlayScript(_dir.Path(), script, {.sdkSettings = R"({"reachability": "wifi"})"});
    }
    std::filesystem::path Data() const { return _dir.Path() / "data"; }

private:
    TempDir _dir;
};

TEST_F(SplashSceneTest, TheServicesStartAndTheFirstAppOpenAdShowsWithoutTheSdkKeyShowingAnywhere) {
    const ProgramRun run = Play("wait 10\nprint tree\nquit\n");
    ASSERT_EQ(run.exitCode, 0);
    // Every service object woke and moved to the persistent set (none was skipped by another's move).
    for (const char* line :
         {"tree FirebaseManager [FirebaseManager]", "tree AdsManager [AdsManager]", "tree AdmobManager [AdmobManager]",
          "tree   AppOpenAdManager [AppOpenAdManager]", "tree Callbacks [Canvas, Callbacks, AdsCaller]",
          "tree PushNotification [PushNotification]", "tree CheckInternet [Canvas, CheckInternet]",
          "tree UseOfPrefListner [UseOfPrefListner]"})
        EXPECT_TRUE(run.Has(line)) << line;
    for (const char* line :
         {"event: Analytics CheckAndFixDependenciesAsync {}", "event: Progression Initialize {}",
          "event: MediatedAds SetSdkKey {\"key\":\"well-formed\"}", "log: MAX SDK Initialized",
          "log: Admob Initialize Successfully", "log: Interstitial loaded", "log: Rewarded ad loaded",
          "log: Max flooring banner is loaded", "log: appOpen toggle:True", "log: AppOpenAd presented.",
          "log: True Internet_Connected_at_Start", "log: AppOpenAd dismissed."})
        EXPECT_TRUE(run.Has(line)) << line;
    EXPECT_TRUE(run.HasPrefix("log: Remote data loaded and ready (last fetch time "));
    EXPECT_TRUE(run.HasPrefix("event: Notifications SendNotification "));

    const auto config =
        nlohmann::json::parse(ReadAll(std::filesystem::path(DD_SOURCE_CONTENT) / "Config/Services.json"));
    const std::string key = config["maxSdkKey"];
    ASSERT_EQ(key.size(), 86u);
    for (const std::string& line : run.lines) EXPECT_EQ(line.find(key), std::string::npos) << line;
    const std::string eventFile = ReadAll(Data() / "sdk-events.log");
    EXPECT_NE(eventFile.find("MediatedAds SetSdkKey"), std::string::npos);
    EXPECT_EQ(eventFile.find(key), std::string::npos);
    // Every event printed is also in the file.
    int printed = 0;
    for (const std::string& line : run.lines)
        if (line.rfind("event: ", 0) == 0) {
            ++printed;
            EXPECT_NE(eventFile.find(line.substr(7)), std::string::npos) << line;
        }
    EXPECT_GT(printed, 40);
    // The reminder waits in the data folder for its time.
    EXPECT_EQ(nlohmann::json::parse(ReadAll(Data() / "notifications.json"))["scheduled"].size(), 1u);
}

TEST_F(SplashSceneTest, TheSdkCommandChangesASettingAndRefusesUnknownOnes) {
    const ProgramRun run = Play(
        "sdk mediated.fill.interstitial 0\n"
        "sdk nosuch 1\n"
        "sdk rewarded maybe\n"
        "sdk reachability\n"
        "wait 2\n"
        "call @AdsCaller ShowInterstitialAd\n");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.Has("event: Settings Set {\"key\":\"mediated.fill.interstitial\",\"value\":0}"));
    EXPECT_TRUE(run.Has("error: line 2: sdk: unknown setting \"nosuch\""));
    EXPECT_TRUE(run.HasPrefix("error: line 3: sdk: setting \"rewarded\" is one of "));
    EXPECT_TRUE(run.Has("error: line 4: sdk needs KEY VALUE"));
    EXPECT_TRUE(run.Has("log: Interstitial failed to load with error code: 204"));
    EXPECT_TRUE(run.Has("log: True FailedShow_Interstitial_Max_Interstitial_Failed"));
}

}  // namespace
}  // namespace dd
