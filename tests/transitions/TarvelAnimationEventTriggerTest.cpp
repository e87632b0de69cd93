// The animation bridge: its events reach the hook of their index, and its percentage, written into the child
// "PercentageText", shows "100%" from 0.99 of the animation on.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/ui/Text.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"
#include "transitions/TarvelAnimationEventTrigger.h"

namespace dd {
namespace {

// A 1 s animation whose event half way fires the bridge's hook 1; inactive until a test starts it.
constexpr const char* kAnimatedScene = R"([
    {"name": "Intro", "active": false, "components": [
        {"type": "Animator", "controller": "UI/Animations/Intro"},
        {"type": "TarvelAnimationEventTrigger", "animationEvents": [
            [{"target": "Probe0", "type": "Probe", "method": "Reward"}],
            [{"target": "Probe1", "type": "Probe", "method": "Reward"}]]}],
     "children": [{"name": "PercentageText", "components": [{"type": "Text", "text": "-"}]},
                  {"name": "Probe0", "components": [{"type": "Probe"}]},
                  {"name": "Probe1", "components": [{"type": "Probe"}]}]}])";

class TarvelAnimationEventTriggerTest : public SdkWorldTest {
protected:
    TarvelAnimationEventTriggerTest() {
        WriteFile(content.Path(), "UI/Animations/Intro.json", R"({"type": "AnimatorController", "states": [
            {"name": "Intro", "length": 1, "events": [{"time": 0.5, "method": "InvokeAnimationEvent", "argument": 1}]}]})");
        LoadScene(kAnimatedScene);
        Step();
        intro().SetActive(true);  // the animation starts from 0 now
    }
    GameObject& intro() { return *world.Find("Intro"); }
    TarvelAnimationEventTrigger& bridge() { return *intro().GetComponent<TarvelAnimationEventTrigger>(); }
    Text& Label() { return *world.Find("Intro/PercentageText")->GetComponent<Text>(); }
    int Count(const char* probe) {
        return world.Find(std::string("Intro/") + probe)->GetComponent<CardRewardProbe>()->rewards;
    }
};

TEST_F(TarvelAnimationEventTriggerTest, ThePercentageShows98At0985And100From099) {
    bridge().CalculatePercentage();
    EXPECT_EQ(Label().text(), "0%");
    struct Case {
        double frameTime;
        const char* shown;
    };
    // The state reaches 0.333, 0.666, 0.985 and 0.99 of its length.
    for (const Case& c : {Case{0.333, "33%"}, Case{0.333, "66%"}, Case{0.319, "98%"}, Case{0.005, "100%"}}) {
        Step(1, c.frameTime);
        EXPECT_EQ(Label().text(), c.shown);
    }
    Label().SetText("done");
    Step(2);
    EXPECT_EQ(Label().text(), "done");  // the count has ended
}

TEST_F(TarvelAnimationEventTriggerTest, TheAnimationsEventFiresTheHookOfItsIndex) {
    RunFor(0.45);
    EXPECT_EQ(Count("Probe1"), 0);
    RunFor(0.1);
    EXPECT_EQ(Count("Probe1"), 1);
    EXPECT_EQ(Count("Probe0"), 0);
    bridge().InvokeAnimationEvent(0);
    bridge().InvokeAnimationEvent(5);
    EXPECT_EQ(Count("Probe0"), 1);
    EXPECT_EQ(LogCount("animation event 5 on \"Intro\": no such hook, nothing invoked"), 1);
}

}  // namespace
}  // namespace dd
