// Analytics start-up and remote configuration over the stand-ins: every dependency and fetch outcome,
// the log lines it leaves and the ad-strategy flag it sets; events before and after initialisation.
#include <gtest/gtest.h>

#include "common/PlayerPrefsHandler.h"
#include "services/FirebaseManager.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// Loads scenes holding one or two FirebaseManager components, runs simulated time and checks the
// log, the recorded SDK calls and the static flag PlayerPrefsHandler::ExperimentAdsStrategy. The
// parameterised test chooses the dependency answer, the fetch outcome and the remote values before
// the scene loads, then looks at the result after three seconds. The remaining tests cover event
// reporting around initialisation and what a second manager may do. The flag outlives a scene, so
// tests that depend on its starting value need it put back.
constexpr const char* kFirebase = R"([{"name": "FirebaseManager", "components": [{"type": "FirebaseManager"}]}])";

struct StartCase {
    const char* dependency;
    const char* fetch;
    // A JSON null leaves the remote values unset, which differs from an object that sets the flag
    // to false: with a successful fetch the first ends with the flag on, the second with it off.
    nlohmann::json remote;  // remote values, or null for none
    bool flag;
    // Matched as prefixes, so a line ending in a changing value, such as a fetch time, can be
    // given up to that point.
    std::vector<std::string> lines;  // in order, among the log
};

// "Available success ExperimentAdsStrategy=false": the dependency answer, the fetch and the remote values.
void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.dependency << ' ' << c.fetch;
    // Null has no items worth printing, and text values get a "text" mark so that the string
    // "false" and the boolean false give different case names.
    if (c.remote.is_object())
        for (const auto& [key, value] : c.remote.items())
            *out << ' ' << key << '=' << (value.is_string() ? "text " + value.get<std::string>() : value.dump());
}

class FirebaseStartTest : public SdkWorldTest, public ::testing::WithParamInterface<StartCase> {
protected:
    // The flag is static, so it is cleared on both sides of a case: before, so that an earlier
    // test cannot set the starting value, and after, so that a case ending in true does not leak
    // into the next test.
    FirebaseStartTest() { PlayerPrefsHandler::ExperimentAdsStrategy = false; }
    ~FirebaseStartTest() override { PlayerPrefsHandler::ExperimentAdsStrategy = false; }
};

TEST_P(FirebaseStartTest, TheOutcomeDecidesTheLogAndTheFlag) {
    const StartCase& c = GetParam();
    // The outcomes have to be in place before LoadScene, because loading the scene sets the
    // manager's start-up going.
    Set("analytics.dependencyStatus", c.dependency);
    Set("remoteConfig.fetch", c.fetch);
    if (!c.remote.is_null()) Set("remoteConfig.values", c.remote);
    LoadScene(kFirebase);
    EXPECT_FALSE(PlayerPrefsHandler::ExperimentAdsStrategy);  // false from the start until the fetch is in
    RunFor(3.0);
    EXPECT_EQ(PlayerPrefsHandler::ExperimentAdsStrategy, c.flag);
    // The expected lines appear in this order (other lines may come between them).
    size_t at = 0;
    // One cursor moves through the log for all expected lines. A match steps past its line, so one
    // log line cannot satisfy two expectations; a miss leaves the cursor at the end, so the
    // expectations after it fail as well.
    for (const std::string& line : c.lines) {
        while (at < log.Lines().size() && log.Lines()[at].rfind(line, 0) != 0) ++at;
        EXPECT_LT(at, log.Lines().size()) << "missing, or out of order: " << line;
        if (at < log.Lines().size()) ++at;
    }
    // Without its dependencies the manager must not reach the fetch at all.
    EXPECT_EQ(Count("RemoteConfig", "FetchAsync"), std::string(c.dependency) == "Available" ? 1 : 0);
}

// A successful fetch with no remote value turns the flag on, so on is the default once a fetch is
// in. The text "false" counts as off. The throttled case offers a remote true and still ends off,
// which shows that values are not applied after a failed fetch. A pending fetch logs completion
// yet leaves the flag off.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FirebaseStartTest,
    ::testing::Values(
        StartCase{"Available",
                  "success",
                  nullptr,
                  true,
                  {"Enabling data collection.", "Set user properties.", "Fetching data...",
                   "Fetch completed successfully!", "Remote data loaded and ready (last fetch time "}},
        StartCase{"Available",
                  "success",
                  {{"ExperimentAdsStrategy", false}},
                  false,
                  {"Fetch completed successfully!", "Remote data loaded and ready (last fetch time "}},
        StartCase{
            "Available", "success", {{"ExperimentAdsStrategy", "false"}}, false, {"Fetch completed successfully!"}},
        StartCase{"Available",
                  "throttled",
                  {{"ExperimentAdsStrategy", true}},
                  false,
                  {"Fetch encountered an error.", "Fetch throttled until "}},
        StartCase{
            "Available", "error", nullptr, false, {"Fetch encountered an error.", "Fetch failed for unknown reason"}},
        StartCase{"Available", "invalid", nullptr, false, {"Fetch encountered an error."}},
        StartCase{"Available",
                  "pending",
                  nullptr,
                  false,
                  {"Fetch completed successfully!", "Latest Fetch call still pending."}},
        StartCase{"Available", "cancelled", nullptr, false, {"Fetch canceled."}},
        StartCase{"UnavailableMissing",
                  "success",
                  nullptr,
                  false,
                  {"Could not resolve all Firebase dependencies: UnavailableMissing"}}));

class FirebaseManagerTest : public SdkWorldTest {};

TEST_F(FirebaseManagerTest, EventsBeforeInitialisationAreLoggedAsFalseAndDropped) {
    LoadScene(kFirebase);
    FirebaseManager& firebase = Find<FirebaseManager>();
    // No time has run since the load, so initialisation is not finished; the log line begins with
    // that state, False here and True after a second.
    firebase.ReportEvent("StartLevel_1");
    EXPECT_EQ(LogCount("False StartLevel_1"), 1);
    RunFor(1.0);
    firebase.ReportEvent("StartLevel_1");
    EXPECT_EQ(LogCount("True StartLevel_1"), 1);
    std::vector<std::string> sent;
    for (const auto* e : Events("Analytics", "LogEvent")) sent.push_back(e->data.dump());
    EXPECT_EQ(sent, std::vector<std::string>{R"({"name":"StartLevel_1"})"});  // the early one was not queued

    // With a name and value given, the event carries a parameters object; the plain call above
    // sends no such key.
    firebase.ReportEvent("RateUs_Stars_4", "stars", "4");
    EXPECT_EQ(Events("Analytics", "LogEvent").back()->data.dump(),
              R"({"name":"RateUs_Stars_4","parameters":{"stars":"4"}})");
}

// Object A comes first in the scene and becomes the Instance. The counts of one show that B
// repeats neither the dependency check nor the fetch.
TEST_F(FirebaseManagerTest, ASecondManagerStaysInertAndTheStartUpRunsOnce) {
    LoadScene(R"([{"name": "A", "components": [{"type": "FirebaseManager"}]},
                  {"name": "B", "components": [{"type": "FirebaseManager"}]}])");
    RunFor(3.0);
    EXPECT_EQ(FirebaseManager::Instance.Get(), world.Find("A")->GetComponent<FirebaseManager>());
    EXPECT_EQ(Count("Analytics", "CheckAndFixDependenciesAsync"), 1);
    EXPECT_EQ(Count("RemoteConfig", "FetchAsync"), 1);
    // Zero expiry means cached values count as stale at once, so a start asks for new ones.
    EXPECT_EQ(Events("RemoteConfig", "FetchAsync")[0]->data.dump(), R"({"cacheExpirationSeconds":0.0})");
    EXPECT_EQ(Events("Analytics", "SetUserProperty")[0]->data.dump(), R"({"name":"sign_up_method","value":"Google"})");
}

// The flag is the run's remote value: an inert second manager leaves it be, the Instance takes it with it.
TEST_F(FirebaseManagerTest, TheFlagGoesBackToOffWhenTheManagerGoes) {
    Set("remoteConfig.values", {{"ExperimentAdsStrategy", true}});
    LoadScene(R"([{"name": "A", "components": [{"type": "FirebaseManager"}]},
                  {"name": "B", "components": [{"type": "FirebaseManager"}]}])");
    RunFor(3.0);
    // An assertion that stops the test, since the checks below prove nothing unless the flag is on
    // first.
    ASSERT_TRUE(PlayerPrefsHandler::ExperimentAdsStrategy);
    // B goes first, while A still lives: in the other order the flag would already be off and B's
    // effect on it could not be seen.
    world.Destroy(*world.Find("B"));
    Step();
    EXPECT_TRUE(PlayerPrefsHandler::ExperimentAdsStrategy);
    world.Destroy(*world.Find("A"));
    Step();
    EXPECT_FALSE(PlayerPrefsHandler::ExperimentAdsStrategy);
}

}  // namespace
}  // namespace dd
