// The connectivity watchdog with reachability forced through the stand-ins' settings: the start-up
// report, the loss, the retry and the recovery, and the guard against a second loop.
#include <gtest/gtest.h>

#include "platform/engine/base/Time.h"
#include "services/CheckInternet.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

constexpr const char* kWatchdog = R"([
    {"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]},
    {"name": "CheckInternet", "components": [{"type": "CheckInternet", "panelToShow": "Panel"}],
     "children": [{"name": "Panel", "active": false}]}])";

class CheckInternetTest : public SdkWorldTest {
protected:
    std::vector<std::string> Reports() const {
        std::vector<std::string> names;
        for (const auto* e : Events("Analytics", "LogEvent")) names.push_back(e->data["name"]);
        return names;
    }
    CheckInternet& watchdog() { return Find<CheckInternet>(); }
    bool PanelShown() { return world.Find("CheckInternet/Panel")->activeSelf(); }
};

struct StartCase {
    const char* reachability;
    const char* report;
    InternetConnection state;
};

void PrintTo(const StartCase& c, std::ostream* out) { *out << c.reachability; }

class StartReportTest : public CheckInternetTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(StartReportTest, TheStateAtStartIsReportedOnceAfterFiveSecondsAndTheLoopStartsWithIt) {
    const StartCase& c = GetParam();
    Set("reachability", c.reachability);
    LoadScene(kWatchdog);
    RunFor(4.9);
    EXPECT_TRUE(Reports().empty());
    EXPECT_EQ(Field(watchdog(), "_running"), false);
    RunFor(0.2);
    EXPECT_EQ(Reports(), std::vector<std::string>{c.report});
    EXPECT_EQ(watchdog().currentConnection, c.state);
    RunFor(30.0);  // the loop's first check found what the report said: nothing more is reported
    EXPECT_EQ(Reports().size(), 1u);
    const bool offline = c.state == InternetConnection::NotConnected;
    EXPECT_EQ(PanelShown(), offline);
    EXPECT_EQ(Field(watchdog(), "_running"), !offline);  // online it keeps checking, offline it waits for retry
}

TEST_F(CheckInternetTest, ALossLaterInTheGameIsFoundWithoutAnyRetryPressed) {
    Set("reachability", "wifi");
    LoadScene(kWatchdog);
    RunFor(20.0);
    Set("reachability", "offline");
    RunFor(10.0);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Internet_Connected_at_Start", "Internet_Not_Connected_InGame"}));
    EXPECT_TRUE(PanelShown());
}

INSTANTIATE_TEST_SUITE_P(
    Reachability, StartReportTest,
    ::testing::Values(StartCase{"wifi", "Internet_Connected_at_Start", InternetConnection::Connected},
                      StartCase{"carrier", "Internet_Connected_at_Start", InternetConnection::Connected},
                      StartCase{"offline", "Internet_NotConnected_at_Start", InternetConnection::NotConnected}));

TEST_F(CheckInternetTest, ALossIsReportedOnceTheRetryWhileOfflineStaysQuietAndTheRecoveryIsReported) {
    Set("reachability", "wifi");
    LoadScene(kWatchdog);
    RunFor(6.0);
    events.clear();
    watchdog().Retry();  // starts the loop; already connected, so no recovery report
    RunFor(0.2);
    EXPECT_TRUE(Reports().empty());
    EXPECT_FALSE(PanelShown());

    Set("reachability", "offline");
    RunFor(10.0);  // the next check, 10 s after the first
    EXPECT_EQ(Reports(), std::vector<std::string>{"Internet_Not_Connected_InGame"});
    EXPECT_TRUE(PanelShown());
    RunFor(30.0);  // the loop has stopped: nothing more
    EXPECT_EQ(Reports().size(), 1u);

    watchdog().Retry();
    RunFor(0.2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(Reports().size(), 1u);  // still offline, and already known

    Set("reachability", "carrier");
    watchdog().Retry();
    RunFor(0.2);
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Internet_Not_Connected_InGame", "Internet_Connected_Retry"}));
    EXPECT_EQ(watchdog().currentConnection, InternetConnection::Connected);
}

TEST_F(CheckInternetTest, TwoQuickRetriesStartOneCheckAndTheLoopRunsOnRealTimeWhileTheGameIsPaused) {
    Set("reachability", "offline");
    LoadScene(kWatchdog);
    RunFor(6.0);
    events.clear();
    watchdog().Retry();
    watchdog().Retry();
    EXPECT_EQ(world.scheduler().RunningCount(), 2);  // one check and its real-time wait
    RunFor(0.2);
    EXPECT_EQ(Field(watchdog(), "_running"), false);
    EXPECT_TRUE(PanelShown());

    Set("reachability", "wifi");
    Time::timeScale = 0.0f;  // a paused game does not stop the watchdog
    watchdog().Retry();
    RunFor(0.2);
    EXPECT_EQ(Reports(), std::vector<std::string>{"Internet_Connected_Retry"});
    EXPECT_EQ(Field(watchdog(), "_running"), true);
    watchdog().Retry();  // a loop is running: nothing
    Set("reachability", "offline");
    RunFor(10.0);
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Internet_Connected_Retry", "Internet_Not_Connected_InGame"}));
    Time::timeScale = 1.0f;
}

TEST_F(CheckInternetTest, ARecoveryTheLoopFindsByItselfIsNotReportedAsARetry) {
    Set("reachability", "offline");
    LoadScene(kWatchdog);
    RunFor(0.5);         // analytics ready for reports
    watchdog().Retry();  // at once: the loss is found and reported, the loop stops
    RunFor(0.2);
    Set("reachability", "wifi");
    watchdog().Retry();  // the retry finds the connection back: reported, and the loop runs on
    RunFor(0.2);
    Set("reachability", "offline");
    RunFor(5.0);  // the start-up report comes while offline
    Set("reachability", "wifi");
    RunFor(6.0);  // the loop's next check finds the connection back by itself
    EXPECT_EQ(Reports(), (std::vector<std::string>{"Internet_Not_Connected_InGame", "Internet_Connected_Retry",
                                                   "Internet_NotConnected_at_Start"}));
    EXPECT_EQ(watchdog().currentConnection, InternetConnection::Connected);
}

}  // namespace
}  // namespace dd
