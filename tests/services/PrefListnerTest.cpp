// The maker's statistics link over the platform bridge stand-in: the call sequence of a wake at 0 s
// and the calls at 1, 2 and 3 s, the one-time flag, and the report after a scene load.
#include <gtest/gtest.h>

#include "platform/engine/object/GameObject.h"
#include "services/AppPreferences.h"
#include "services/PrefListner.h"
#include "services/UseOfPrefListner.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

class PrefListnerTest : public SdkWorldTest {
protected:
    // "second method args" of each bridge call, in order; the static calls name their class.
    std::vector<std::string> Calls(double from, double to) const {
        std::vector<std::string> calls;
        for (const auto& e : events) {
            if (e.sdk != "MakerBridge" || e.gameTime < from - 1e-6 || e.gameTime >= to - 1e-6) continue;
            const std::string target = e.name == "CallStatic" ? e.data["class"] : e.data["object"];
            calls.push_back(target.substr(target.rfind('.') + 1) + " " + e.data["method"].get<std::string>() + " " +
                            e.data["args"].dump());
        }
        return calls;
    }
    // Wakes the component in the running scene at time 0, as an object of the first scene does.
    void Wake() {
        LoadScene("[]");
        GameObject::Create("UseOfPrefListner").AddComponent<Quorvex::UseOfPrefListner>();
    }
};

TEST_F(PrefListnerTest, AWakeCallsTheStatisticsComponentAtZeroOneTwoAndThreeSeconds) {
    Wake();
    const std::string scene = R"(["object 1","MySplash","-2","-2"])";
    EXPECT_EQ(Calls(0.0, 0.5), (std::vector<std::string>{
                                   "TarvelInitializer getInstance [\"object 1\"]",
                                   "AppPreferences getInstance [\"object 1\"]",
                                   "AppPreferences getInt [\"isSavedStatistis\",0]",
                                   "AppPreferences putInt [\"isSavedStatistis\",1]",
                                   "AppPreferences apply []",
                                   "TarvelInitializer CurrentLoadedScene " + scene,
                                   "TarvelInitializer SetHandler [\"object 1\"]",
                               }));
    RunFor(3.5);
    EXPECT_EQ(Calls(0.5, 1.5), (std::vector<std::string>{"TarvelInitializer updateWaitTime [2300]",
                                                         "TarvelInitializer SetHandler [\"object 1\"]"}));
    EXPECT_EQ(Calls(1.5, 2.5), std::vector<std::string>{"TarvelInitializer SetHandler [\"object 1\"]"});
    EXPECT_EQ(Calls(2.5, 3.5), std::vector<std::string>{"TarvelInitializer SetHandler [\"object 1\"]"});
}

TEST_F(PrefListnerTest, WokenByTheFirstSceneItReportsThatSceneOnce) {
    LoadScene(R"([{"name": "UseOfPrefListner", "components": [{"type": "UseOfPrefListner"}]}])");
    RunFor(3.5);
    int reports = 0;
    for (const std::string& call : Calls(0.0, 1e9)) reports += call.starts_with("TarvelInitializer CurrentLoadedScene");
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(Calls(0.0, 0.5).back(), R"(TarvelInitializer CurrentLoadedScene ["object 1","MySplash","-2","-2"])");
}

TEST_F(PrefListnerTest, EverySceneLoadIsReportedWithItsName) {
    Wake();
    RunFor(3.5);
    events.clear();
    world.LoadScene(1);
    Step();
    EXPECT_EQ(Calls(0.0, 1e9),
              std::vector<std::string>{R"(TarvelInitializer CurrentLoadedScene ["object 1","GamePlay","-2","-2"])"});
    world.LoadScene(0);
    Step();
    EXPECT_EQ(Calls(0.0, 1e9).back(), R"(TarvelInitializer CurrentLoadedScene ["object 1","MySplash","-2","-2"])");
}

TEST_F(PrefListnerTest, TheOneTimeFlagIsWrittenOnlyByTheFirstRunThatFindsItUnset) {
    Wake();
    EXPECT_EQ(Calls(0.0, 0.5)[3], "AppPreferences putInt [\"isSavedStatistis\",1]");
    // The next launch reads the flag from the maker's store in the data folder and leaves it.
    run.ReopenSdk();
    AppPreferences::Reset();
    Quorvex::PrefListner::Reset();
    events.clear();
    GameObject::Create("Again").AddComponent<Quorvex::UseOfPrefListner>();
    std::vector<std::string> preferences;
    for (const std::string& call : Calls(0.0, 1e9))
        if (call.starts_with("AppPreferences")) preferences.push_back(call);
    EXPECT_EQ(preferences, (std::vector<std::string>{"AppPreferences getInstance [\"object 1\"]",
                                                     "AppPreferences getInt [\"isSavedStatistis\",0]"}));
}

}  // namespace
}  // namespace dd
