// The script commands that play the game as a player: press, hold and tap go through the UI's real
// hit-testing and hold for the frames their seconds make; key holds a key; axis sets a joystick axis.
// Bad lines are reported and counted.
#include "platform/shell/ScriptRunner.h"

#include <sstream>

#include <gtest/gtest.h>

#include "platform/engine/input/Input.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiTest.h"
#include "support/Recorder.h"

namespace dd {
namespace {

constexpr const char* kCanvas = R"json({"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "A", "components": [
        {"type": "RectTransform", "anchoredPosition": [-300, 0], "sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "Item (Clone)", "components": [
        {"type": "RectTransform", "anchoredPosition": [300, 0], "sizeDelta": [200, 100]},
        {"type": "Image"}, {"type": "Button"}]},
    {"name": "Off", "active": false, "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button"}]}]})json";

class ScriptInputTest : public UiTest {
protected:
    ScriptInputTest() {
        Add(kCanvas);
        Add(R"({"name": "Loose"})");
        for (const char* name : {"A", "Item (Clone)"})
            Find(std::string("/Canvas/") + name).GetComponent<Button>()->onClick.AddListener([this, name] {
                clicks.push_back(name);
            });
        // Each frame's Update notes what a player's code would see.
        Recorder& probe = GameObject::Create("Probe").AddComponent<Recorder>(log);
        probe.onUpdate = [this](Recorder&) {
            if (Find("/Canvas/A").GetComponent<Button>()->isPressed()) ++framesPressedA;
            if (Find("/Canvas/Item (Clone)").GetComponent<Button>()->isPressed()) ++framesPressedItem;
            if (Input::GetKey(Key::Space)) ++framesSpace;
            if (Input::GetKeyDown(Key::Space)) ++spaceDowns;
            if (Input::GetKeyUp(Key::Space)) ++spaceUps;
            if (Input::GetKey(Key::Space) && Input::GetKey(Key::W)) ++framesSpaceAndW;
        };
        Step();
    }
    int Run(const std::string& script) {
        ScriptRunner runner(world, TestTypes(), out, kFrameTime, [this] {
            Step();
            ++frames;
            return true;
        });
        runner.Run(script);
        return runner.errors();
    }

    CallLog log;
    std::vector<std::string> clicks;
    std::ostringstream out;
    int frames = 0, framesPressedA = 0, framesPressedItem = 0, framesSpace = 0, spaceDowns = 0, spaceUps = 0,
        framesSpaceAndW = 0;
};

TEST_F(ScriptInputTest, PressAndHoldLastTheirFramesAndClick) {
    EXPECT_EQ(Run("press /Canvas/A\n"), 0);
    EXPECT_EQ(framesPressedA, 1);
    EXPECT_EQ(frames, 2);  // down, one frame, up, one frame
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});

    EXPECT_EQ(Run("hold /Canvas/A 0.5\nhold /Canvas/Item (Clone) 0.25\n"), 0);
    EXPECT_EQ(framesPressedA, 1 + 30);
    EXPECT_EQ(framesPressedItem, 15);
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "A", "Item (Clone)"}));
    EXPECT_EQ(out.str(), "");
}

// Turned a quarter about its left edge, A stands up from there: press takes the middle of it as drawn.
TEST_F(ScriptInputTest, PressFindsATurnedButtonWhereItIsDrawn) {
    GameObject& a = Find("/Canvas/A");
    a.GetComponent<RectTransform>()->pivot = {0.0f, 0.5f};
    a.transform().SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_EQ(Run("press /Canvas/A\n"), 0);
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(ScriptInputTest, TapTakesReferenceCoordinatesOnAnyWindowSize) {
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{1280, 720}}) {
        SCOPED_TRACE(width);
        SetWindow(width, height);
        clicks.clear();
        // A spans x 560..760, y 490..590 of the 1920x1080 layout, from the top left.
        EXPECT_EQ(Run("tap 660 540\ntap 555 540\ntap 765 540\ntap 1260 500\n"), 0);
        EXPECT_EQ(clicks, (std::vector<std::string>{"A", "Item (Clone)"}));
    }
}

TEST_F(ScriptInputTest, KeyIsHeldForItsSecondsAndAxisSetsTheStick) {
    EXPECT_EQ(Run("key Space 0.25\naxis Horizontal -0.5\naxis Vertical 1\n"), 0);
    EXPECT_EQ(framesSpace, 15);
    EXPECT_EQ(spaceDowns, 1);
    EXPECT_EQ(spaceUps, 1);
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_FLOAT_EQ(Input::GetAxis(Axis::Horizontal), -0.5f);
    EXPECT_FLOAT_EQ(Input::GetAxis(Axis::Vertical), 1.0f);
    EXPECT_EQ(Run("key W+Space 0.5\n"), 0);  // held together
    EXPECT_EQ(framesSpaceAndW, 30);
    EXPECT_FALSE(Input::GetKey(Key::W));
}

TEST_F(ScriptInputTest, BadLinesAreReportedAndAdvanceNothing) {
    const char* lines[] = {
        "press /Nowhere",
        "press /Canvas/Off",
        "press /Loose",
        "press",
        "hold /Canvas/A",
        "hold /Canvas/A soon",
        "hold /Canvas/A -1",
        "tap 10",
        "tap ten 20",
        "tap 1 2 3",
        "tap 5000 5000",  // outside the 1920x1080 window
        "tap -1 20",
        "tap 20 1081",
        "axis Sideways 1",
        "axis Horizontal",
        "axis Horizontal much",
        "axis Horizontal 5",  // outside -1..1
        "axis Vertical -1.5",
        "key Banana 1",
        "key Space",
        "key Space -2",
        "key W+Banana 1",
        "key W+ 1",
        "screenshot",
        "screenshot x.jpg",  // only PNG files are written
        "screenshot shot",
    };
    for (const char* line : lines) {
        SCOPED_TRACE(line);
        out.str("");
        EXPECT_EQ(Run(std::string(line) + "\n"), 1);
        EXPECT_EQ(out.str().rfind("error: line 1: ", 0), 0u) << out.str();
    }
    EXPECT_EQ(frames, 0);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
}  // namespace dd
