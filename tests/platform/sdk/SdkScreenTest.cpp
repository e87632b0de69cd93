// The overlay of full-screen ads and the review sheet: the game paused and told so, one overlay at a
// time, the player's close button, and closing by itself in headless runs.
#include <gtest/gtest.h>

#include "platform/engine/base/Time.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/sdk/SdkFixture.h"
#include "platform/sdk/SdkScreen.h"
#include "platform/sdk/SdkSettings.h"

namespace dd {
namespace {

class PauseProbe : public Behaviour {
public:
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

class SdkScreenTest : public SdkFixture {
protected:
    SdkScreenTest() {
        EventSystem::Reset();
        world.hooks.input = [this] { EventSystem::Dispatch(world); };
    }
    ~SdkScreenTest() override { EventSystem::Reset(); }
};

TEST_F(SdkScreenTest, AnOverlayPausesTheGameUntilItClosesItselfAndThenResumesIt) {
    auto& probe = GameObject::Create("Probe").AddComponent<PauseProbe>();
    Time::timeScale = 0.5f;  // a slowed game comes back slowed
    std::vector<bool> closed;
    ASSERT_TRUE(SdkHost::Screen().OpenOverlay("Ad", [&](bool completed) {
        closed.push_back(completed);
        EXPECT_EQ(probe.pauses.size(), 2u);  // the game is back before the ad says it closed
    }));
    EXPECT_FALSE(SdkHost::Screen().OpenOverlay("Another", [&](bool) { closed.push_back(false); }));
    EXPECT_EQ(Time::timeScale, 0.0f);
    EXPECT_EQ(probe.pauses, std::vector<bool>{true});
    RunFor(2.95);
    EXPECT_TRUE(closed.empty());
    RunFor(0.1);
    EXPECT_EQ(closed, std::vector<bool>{true});
    EXPECT_EQ(probe.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(Time::timeScale, 0.5f);
    Time::timeScale = 1.0f;
}

TEST_F(SdkScreenTest, ThePlayerClosesItEarlyWithItsCloseButton) {
    host.reset();
    host = std::make_unique<SdkHost>(data.Path(), false);  // a windowed run: only the player closes it
    std::vector<bool> closed;
    int taps = 0;
    ASSERT_TRUE(SdkHost::Screen().OpenOverlay(
        "Ad", [&](bool completed) { closed.push_back(completed); }, [&] { ++taps; }));
    Frame();
    GameObject* close = world.Find("SdkScreen/Overlay/Close");
    ASSERT_NE(close, nullptr);
    const auto space = UiLayout::SpaceOf(*close);
    ASSERT_TRUE(space.has_value());
    // A tap beside the button is a tap on the ad.
    const glm::vec2 beside = space->WindowRect().Center() + glm::vec2(0.0f, 300.0f);
    EventSystem::PointerDown(0, beside);
    Frame();
    EventSystem::PointerUp(0, beside);
    Frame();
    EXPECT_EQ(taps, 1);
    RunFor(5.0);
    EXPECT_TRUE(closed.empty());  // it does not close by itself here
    EventSystem::PointerDown(0, space->WindowRect().Center());
    Frame();
    EventSystem::PointerUp(0, space->WindowRect().Center());
    Frame();
    EXPECT_EQ(closed, std::vector<bool>{true});  // up longer than "overlaySeconds": the ad was seen through

    ASSERT_TRUE(SdkHost::Screen().OpenOverlay("Ad", [&](bool completed) { closed.push_back(completed); }));
    Frame();
    SdkHost::Screen().CloseOverlay();
    EXPECT_EQ(closed, (std::vector<bool>{true, false}));  // closed at once: not seen through
    EXPECT_EQ(Time::timeScale, 1.0f);
}

}  // namespace
}  // namespace dd
