// The one-time control hints on a small HUD: which entry a level's hint shows, where its hand and text go, the
// mask it lights, that a closed hint stays closed for that kind only, and that doing what it asks closes it.
#include <functional>

#include <gtest/gtest.h>

#include "common/PlayerPrefsHandler.h"
#include "menus/Tutorial.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "support/Program.h"
#include "support/game/SdkWorld.h"

namespace dd {
namespace {

// Drives the control hints through a small HUD that is rebuilt for each test. The constructor
// writes the hand's animator file and loads a scene with three hint entries, three masked controls
// and a closed panel. Tests then open hints by name, step frames or close them, and read the
// outcome from the scene objects, the log and the stored flags. Those flags decide whether a hint
// may open again, so the order of showing and closing matters within a test.
class TutorialTest : public SdkWorldTest {
protected:
    // The controller file goes first because the Hand's Animator in the scene refers to it as
    // "Anim/Hand".
    TutorialTest() {
        WriteFile(content.Path(), "Anim/Hand.json", R"({"type": "AnimatorController", "states": [
            {"name": "Idle", "length": 1}, {"name": "Press", "length": 1, "loop": true},
            {"name": "Drag", "length": 1, "loop": true}, {"name": "Tap", "length": 1, "loop": true}]})");
        // Only x places an entry: the hand lands at (x, 20) and the text at (x, 200), so a
        // position read back tells which entry was applied. The texts go into the JSON unescaped
        // and must hold no quotes or backslashes.
        const auto entry = [](const char* animation, const char* text, int x) {
            return std::string(R"({"handPos": [)") + std::to_string(x) + R"(, 20, 0], "descriptionPos": [)" +
                   std::to_string(x) + R"(, 200, 0], "handAnimationName": ")" + animation +
                   R"(", "descriptionString": ")" + text + R"(", "anchorMix": [1, 0], "anchorMax": [1, 0]})";
        };
        // The order of the entries counts: the tests expect SteerToTurn to show the second one (x
        // -400) and TapToGear the third (x -500). Panel and masks start inactive, so finding one
        // active means that a hint switched it on.
        LoadScene(R"([{"name": "HUD", "components": [
                {"type": "Controls", "steering": "Steering", "gear": "Gear", "gas": "Gas"},
                {"type": "Tutorial", "tutorialPanel": "Panel", "controls": ".", "tutorialsParams": [)" +
                  entry("Press", "Hold the gas", -300) + ", " + entry("Drag", "Drag the wheel", -400) + ", " +
                  entry("Tap", "Tap the lever", -500) + R"(]}],
            "children": [
                {"name": "Steering", "children": [{"name": "Mask", "active": false}]},
                {"name": "Gear", "children": [{"name": "Mask", "active": false},
                    {"name": "Lever", "components": [{"type": "GearButton"}]}]},
                {"name": "Gas", "children": [{"name": "Mask", "active": false}]},
                {"name": "Panel", "active": false, "children": [
                    {"name": "Hand", "components": [{"type": "RectTransform"}, {"type": "Animator", "controller": "Anim/Hand"}]},
                    {"name": "TutorialDescription", "components": [{"type": "RectTransform"}], "children": [
                        {"name": "DescriptionText", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]}]}]}])");
        Step();
    }
    Tutorial& tutorial() { return *world.Find("HUD")->GetComponent<Tutorial>(); }
    // Takes the parents into account, so a mask under an inactive control would read false. The
    // path must exist, as the result of Find is used unchecked.
    bool Active(const std::string& path) { return world.Find(path)->activeInHierarchy(); }
    RectTransform& Rect(const std::string& path) { return *world.Find(path)->GetComponent<RectTransform>(); }
};

TEST_F(TutorialTest, AHintShowsItsEntryAndMaskAndOnceClosedNeverShowsAgain) {
    tutorial().ShowTutorial("SteerToTurn");
    Step();
    EXPECT_TRUE(Active("HUD/Panel"));
    EXPECT_TRUE(Active("HUD/Steering/Mask"));
    EXPECT_FALSE(Active("HUD/Gear/Mask"));
    // Exactly one line, so the entry is applied once and not again in the frame that followed.
    EXPECT_EQ(LogCount("SetTutorialData: Drag"), 1);
    EXPECT_EQ(world.Find("HUD/Panel/Hand")->GetComponent<Animator>()->currentStateName(), "Drag");
    EXPECT_EQ(Rect("HUD/Panel/Hand").anchoredPosition, glm::vec2(-400, 20));
    EXPECT_EQ(Rect("HUD/Panel/TutorialDescription").anchoredPosition, glm::vec2(-400, 200));
    EXPECT_EQ(Rect("HUD/Panel/TutorialDescription").anchorMin, glm::vec2(1, 0));
    EXPECT_EQ(world.Find("HUD/Panel/TutorialDescription/DescriptionText")->GetComponent<Text>()->text(),
              "Drag the wheel");

    tutorial().CloseTutorial();
    // Closing is what stores the hint as seen, under its own name; the next call with that name
    // therefore leaves the panel shut.
    EXPECT_TRUE(PlayerPrefsHandler::GetBool("SteerToTurn"));
    EXPECT_FALSE(Active("HUD/Panel"));
    EXPECT_TRUE(Active("HUD/Steering/Mask"));  // closing leaves the mask to whoever wired the close
    tutorial().ShowTutorial("SteerToTurn");
    EXPECT_FALSE(Active("HUD/Panel"));

    // Another kind is still unseen.
    tutorial().ShowTutorial("TapToGear");
    EXPECT_TRUE(Active("HUD/Panel"));
    EXPECT_TRUE(Active("HUD/Gear/Mask"));
    EXPECT_EQ(Rect("HUD/Panel/Hand").anchoredPosition, glm::vec2(-500, 20));
    // Showing a hint stores nothing while it is still open.
    EXPECT_FALSE(PlayerPrefsHandler::GetBool("TapToGear"));
}

// Each hint rings the control it asks for: the GAS pedal to drive, the wheel to steer, the lever to change gear.
TEST_F(TutorialTest, EachHintRingsTheControlItAsksFor) {
    const struct {
        const char* hint;
        const char* rings;  // steering, gear, gas: '1' lit
    } cases[] = {{"HoldToDrive", "001"}, {"SteerToTurn", "100"}, {"TapToGear", "010"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        // Masks are cleared by hand because the hints here are never closed, and a ring left lit
        // would spoil the next reading: steering after gas could give "101" instead of "100".
        for (const char* mask : {"HUD/Steering/Mask", "HUD/Gear/Mask", "HUD/Gas/Mask"})
            world.Find(mask)->SetActive(false);
        tutorial().ShowTutorial(c.hint);
        std::string lit;
        // Builds the string in the order steering, gear, gas, so TapToGear must read "010".
        for (const char* mask : {"HUD/Steering/Mask", "HUD/Gear/Mask", "HUD/Gas/Mask"}) lit += Active(mask) ? '1' : '0';
        EXPECT_EQ(lit, c.rings);
    }
}

TEST_F(TutorialTest, NoHintOrAnUnknownOneShowsNothingAndClosingNothingStoresNothing) {
    // "steerToTurn" differs from a real hint only in its first letter, which pins the match as
    // case-sensitive.
    for (const char* name : {"None", "steerToTurn", ""}) {
        SCOPED_TRACE(name);
        tutorial().ShowTutorial(name);
        EXPECT_FALSE(Active("HUD/Panel"));
        EXPECT_EQ(tutorial().currentTutorial, TutorialType::None);
    }
    // The count runs over the whole loop: three names, one line each.
    EXPECT_EQ(LogCount("No Tutorial to Show"), 3);
    tutorial().CloseTutorial();
    for (const char* key : {"None", "HoldToDrive", "SteerToTurn", "TapToGear"})
        EXPECT_FALSE(PlayerPrefsHandler::GetBool(key));
}

// A player who does what the hint asks (W or the GAS pedal, an arrow or the wheel, the lever) needs no GOT IT: the
// hint and its ring go and stay gone; doing something else leaves the hint up.
TEST_F(TutorialTest, DoingWhatAHintAsksClosesItAndOtherControlsDoNot) {
    const struct {
        const char* hint;
        const char* mask;
        std::function<void()> asked;
        std::function<void()> other;
    } cases[] = {
        {"HoldToDrive", "HUD/Gas/Mask", [] { Input::SetKey(Key::W, true); }, [] { Input::SetKey(Key::Left, true); }},
        {"HoldToDrive", "HUD/Gas/Mask", [] { VehicleInput::Of(VehicleInput::Source::Screen).throttle = 1.0f; },
         [] { VehicleInput::Of(VehicleInput::Source::Screen).brake = 1.0f; }},
        {"SteerToTurn", "HUD/Steering/Mask", [] { VehicleInput::Of(VehicleInput::Source::Screen).steer = -0.3f; },
         [] { Input::SetKey(Key::Up, true); }},
        {"SteerToTurn", "HUD/Steering/Mask", [] { Input::SetKey(Key::D, true); }, [] { Input::SetKey(Key::S, true); }},
        {"TapToGear", "HUD/Gear/Mask",
         [this] { world.Find("HUD/Gear/Lever")->GetComponent<GearButton>()->gearDirection = 1; },
         [] { Input::SetKey(Key::W, true); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hint);
        // HoldToDrive and SteerToTurn each come twice, and their first pass stores them as seen;
        // without this reset the second would never open.
        PlayerPrefsHandler::SetBool(c.hint, false);
        tutorial().ShowTutorial(c.hint);
        c.other();
        // The other control stays held for three frames, and is still held when the asked one is
        // added.
        Step(3);
        EXPECT_TRUE(Active("HUD/Panel")) << "another control leaves the hint up";
        EXPECT_FALSE(PlayerPrefsHandler::GetBool(c.hint));
        c.asked();
        Step();
        EXPECT_FALSE(Active("HUD/Panel"));
        // Doing what is asked also puts out the ring, unlike a direct CloseTutorial call, which
        // leaves it lit.
        EXPECT_FALSE(Active(c.mask));
        EXPECT_TRUE(PlayerPrefsHandler::GetBool(c.hint));
        // Input held over would leak into the next case: W from the first row would close the
        // second row's HoldToDrive hint before its own pedal is pressed.
        Input::Reset();
        VehicleInput::Reset();
        world.Find("HUD/Gear/Lever")->GetComponent<GearButton>()->gearDirection = 0;
    }
}

}  // namespace
}  // namespace dd
