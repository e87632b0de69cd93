// The activation and fader bridge: hooks on activation, the fader operations offered to hooks (a fade-out only
// over a fader that is up), and the fade hook that fires once in the bridge's life.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/base/Time.h"
#include "platform/engine/ui/Image.h"
#include "support/game/SdkWorld.h"
#include "transitions/ImageFader.h"
#include "transitions/TarvelEventTrigger.h"

namespace dd {
namespace {

// The fader as the shared UI carries it, and a bridge whose hooks each count on a probe of their own. The custom
// hook asks the bridge itself for a flash without a delay, as a button's hook would.
constexpr const char* kBridgeScene = R"([
    {"name": "SharedUI", "children": [
        {"name": "Fader", "components": [{"type": "Image", "color": [0, 0, 0, 1]},
                                          {"type": "ImageFader", "img": "Fader"}]}]},
    {"name": "Bridge", "components": [{"type": "TarvelEventTrigger",
        "onEnableEvent": [{"target": "Enabled", "type": "Probe", "method": "Reward"}],
        "onDisableEvent": [{"target": "Disabled", "type": "Probe", "method": "Reward"}],
        "customEvent": [{"target": ".", "type": "TarvelEventTrigger", "method": "ShowFadeMenu"}],
        "fadeEvent": [{"target": "Faded", "type": "Probe", "method": "Reward"}]}],
     "children": [{"name": "Enabled", "components": [{"type": "Probe"}]},
                  {"name": "Disabled", "components": [{"type": "Probe"}]},
                  {"name": "Faded", "components": [{"type": "Probe"}]}]}])";

class TarvelEventTriggerTest : public SdkWorldTest {
protected:
    // The scene's own fade from black has run out: the fader is down.
    void Open() {
        LoadScene(kBridgeScene);
        RunFor(3.0);
        ASSERT_FALSE(faderObject().activeSelf());
    }
    GameObject& bridgeObject() { return *world.Find("Bridge"); }
    TarvelEventTrigger& bridge() { return *bridgeObject().GetComponent<TarvelEventTrigger>(); }
    GameObject& faderObject() { return *world.Find("SharedUI/Fader"); }
    float alpha() { return faderObject().GetComponent<Image>()->color.a; }
    int Count(const char* probe) {
        return world.Find(std::string("Bridge/") + probe)->GetComponent<CardRewardProbe>()->rewards;
    }
};

TEST_F(TarvelEventTriggerTest, ActivationChangesFireTheirHooks) {
    LoadScene(kBridgeScene);
    EXPECT_EQ(Count("Enabled"), 1);  // active from the start
    for (int i = 0; i < 2; ++i) {
        bridgeObject().SetActive(false);
        bridgeObject().SetActive(true);
    }
    EXPECT_EQ(Count("Enabled"), 3);
    EXPECT_EQ(Count("Disabled"), 2);
    EXPECT_EQ(Count("Faded"), 0);
}

TEST_F(TarvelEventTriggerTest, FadeOutClearsOnlyAFaderThatIsUp) {
    Open();
    const float before = alpha();
    bridge().FadeOut();
    Step();
    EXPECT_FALSE(faderObject().activeSelf());
    EXPECT_EQ(alpha(), before);

    bridge().FadeIn();
    RunFor(1.5);
    EXPECT_TRUE(faderObject().activeSelf());
    EXPECT_GT(alpha(), 0.95f);
    bridge().FadeOut();
    RunFor(0.5);
    EXPECT_NEAR(alpha(), 0.5f, 0.05f);
    RunFor(1.6);
    EXPECT_FALSE(faderObject().activeSelf());
}

TEST_F(TarvelEventTriggerTest, TheFadeHookFiresOnceAfterTheDelayEvenBeforeTheScreenIsBlack) {
    Open();
    bridge().ShowFadeMenu(0.5f);
    float alphaWhenFired = -1.0f;
    for (int frame = 0; frame < 60 && Count("Faded") == 0; ++frame) {
        Step();
        alphaWhenFired = alpha();
    }
    ASSERT_EQ(Count("Faded"), 1);
    EXPECT_NEAR(alphaWhenFired, 0.5f, 0.05f);  // half way to black at the default rate
    EXPECT_EQ(Field(bridge(), "isCalled"), true);

    RunFor(4.0);
    ASSERT_FALSE(faderObject().activeSelf());
    bridge().ShowFadeMenu(0.5f);
    RunFor(1.0);
    EXPECT_TRUE(faderObject().activeSelf());  // the screen flashes again
    bridge().InvokeEvent();
    RunFor(3.0);
    EXPECT_EQ(Count("Faded"), 1);
}

TEST_F(TarvelEventTriggerTest, AFlashWithoutADelayHoldsBlackForOneSecondAndFiresNoHook) {
    Open();
    bridge().InvokeCustomEvent();  // the hook calls ShowFadeMenu without an argument
    EXPECT_TRUE(faderObject().activeSelf());
    double blackFrom = -1.0, blackTo = -1.0;
    for (int frame = 0; frame < 240; ++frame) {
        Step();
        if (alpha() != 1.0f) continue;
        if (blackFrom < 0) blackFrom = Time::timeAsDouble;
        blackTo = Time::timeAsDouble;
    }
    EXPECT_NEAR(blackTo - blackFrom, 1.0, 0.05);
    EXPECT_EQ(Count("Faded"), 0);
}

}  // namespace
}  // namespace dd
