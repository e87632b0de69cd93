// The loading screen: the percentage it counts along its animation, the hooks its animation fires by index, the
// rectangle banner it asks for only outside the splash scene, and the scene change called by an animation event.
#include <gtest/gtest.h>

#include <string>

#include "ads/AdsTestScenes.h"
#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"
#include "transitions/LoadingScript.h"

namespace dd {
namespace {

// The loading screen on a persistent root, inactive until a test starts its animation (a 1 s state), beside the
// ad stack. Two probes count the calls of the screen's two hooks.
std::string LoadingScene() {
    std::string scene = kAdStack;
    scene.pop_back();
    return scene + R"(,
    {"name": "SharedUI", "children": [
        {"name": "Loading", "active": false, "components": [
            {"type": "Animator", "controller": "UI/Animations/Count"},
            {"type": "LoadingScript", "percentageText": "Loading/Percentage", "animationEvents": [
                [{"target": "Loading/Probe0", "type": "Probe", "method": "Reward"}],
                [{"target": "Loading/Probe1", "type": "Probe", "method": "Reward"}]]}],
         "children": [
            {"name": "Percentage", "components": [{"type": "Text", "text": "0%"}]},
            {"name": "Probe0", "components": [{"type": "Probe"}]},
            {"name": "Probe1", "components": [{"type": "Probe"}]}]}]}])";
}

class LoadingScriptTest : public SdkWorldTest {
protected:
    // `stateEvents`: the JSON list of the state's animation events.
    void Open(const std::string& stateEvents = "[]") {
        WriteFile(content.Path(), "UI/Animations/Count.json",
                  R"({"type": "AnimatorController", "states": [{"name": "Count", "length": 1, "events": )" +
                      stateEvents + "}]}");
        LoadScene(LoadingScene());
        world.DontDestroyOnLoad(*world.Find("SharedUI"));
        Step();
    }
    // Shows the screen: its animation starts from 0 now.
    void Show() { loading().SetActive(true); }
    GameObject& loading() { return *world.Find("SharedUI/Loading"); }
    LoadingScript& script() { return *loading().GetComponent<LoadingScript>(); }
    Text& Label() { return *world.Find("SharedUI/Loading/Percentage")->GetComponent<Text>(); }
    int Rewards(const char* probe) {
        return world.Find(std::string("SharedUI/Loading/") + probe)->GetComponent<CardRewardProbe>()->rewards;
    }
};

TEST_F(LoadingScriptTest, ThePercentageIsTheAnimationsOwnProgressAndReaches100OnlyAtItsEnd) {
    Open();
    Show();
    script().CalculatePercentage();
    EXPECT_EQ(Label().text(), "0%");
    struct Case {
        double frameTime;  // one more frame of this length
        const char* shown;
    };
    // Frames of 0.333 s land the state on 0.333, 0.666 and 0.999 of its length.
    for (const Case& c : {Case{0.333, "33%"}, Case{0.333, "66%"}, Case{0.333, "99%"}, Case{0.001, "100%"}}) {
        Step(1, c.frameTime);
        EXPECT_EQ(Label().text(), c.shown);
    }
    // The count has ended: nothing writes the label any more.
    Label().SetText("done");
    Step(3);
    EXPECT_EQ(Label().text(), "done");
}

TEST_F(LoadingScriptTest, AnAnimationAlreadyPastItsEndShows100AtOnce) {
    Open();
    Show();
    RunFor(1.5);
    script().CalculatePercentage();
    EXPECT_EQ(Label().text(), "100%");
}

TEST_F(LoadingScriptTest, AnimationEventsFireTheHookOfTheirIndexAndAnIndexOutsideTheListNone) {
    Open();
    Show();
    script().InvokeAnimationEvent(1);
    EXPECT_EQ(Rewards("Probe0"), 0);
    EXPECT_EQ(Rewards("Probe1"), 1);
    for (int outside : {2, -1}) script().InvokeAnimationEvent(outside);
    EXPECT_EQ(Rewards("Probe0") + Rewards("Probe1"), 1);
    EXPECT_EQ(LogCount("animation event 2 on \"Loading\": no such hook, nothing invoked"), 1);
    EXPECT_EQ(LogCount("animation event -1 on \"Loading\": no such hook, nothing invoked"), 1);
}

TEST_F(LoadingScriptTest, TheRectangleBannerIsLeftAloneInTheSplashSceneOnly) {
    Open();
    Show();
    script().ShowRectBanner();
    script().DestroyRectBanner();
    EXPECT_EQ(LogCount("Admob RequestRectBanner"), 0);
    EXPECT_EQ(LogCount("Admob DestroyRectBanner"), 0);

    ASSERT_TRUE(world.LoadSceneNow(1));
    script().ShowRectBanner();
    EXPECT_EQ(LogCount("Admob RequestRectBanner"), 1);
    script().DestroyRectBanner();
    EXPECT_EQ(LogCount("Admob DestroyRectBanner"), 1);
}

TEST_F(LoadingScriptTest, TheAnimationsEventsCountAndLoadTheGamePlayScene) {
    Open(R"([{"time": 0, "method": "CalculatePercentage"}, {"time": 1, "method": "SwitchScene"}])");
    Show();
    RunFor(0.5);
    EXPECT_EQ(Label().text(), "50%");
    EXPECT_EQ(world.activeScene().buildIndex(), 0);
    RunFor(0.5);
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
    EXPECT_EQ(Label().text(), "100%");
}

}  // namespace
}  // namespace dd
