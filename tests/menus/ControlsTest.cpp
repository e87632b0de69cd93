// The HUD switches: which controls each mission step shows, the vehicle sound button rule, the tutorial masks,
// the garage button at the first frame, the steering picture, the task panel's two-second showing and the small
// line that keeps the task once the panel closes.
#include <gtest/gtest.h>

#include <functional>

#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"
#include "menus/Controls.h"
#include "menus/GamePlayUIManager.h"
#include "menus/MenusWorld.h"
#include "menus/SharedUI.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// One character per HUD part, in this order; '1' is shown.
constexpr const char* kParts[] = {"Steering",      "Gear",   "Restart", "Settings",      "Garage",   "Joystick",
                                  "LifterButtons", "Action", "Sound",   "Steering/Mask", "Gear/Mask"};

class ControlsTest : public MenusWorldTest {
protected:
    void SetUp() override {
        OpenSplash();
        OpenGamePlay();
    }
    Controls& Hud() { return *Shared().gamePlayUIManager->controls; }
    std::string HudState() {
        std::string state;
        for (const char* part : kParts) state += Shown(std::string("Canvas/HUD/") + part) ? '1' : '0';
        return state;
    }
    void SetHudState(const std::string& state) {
        for (size_t i = 0; i < state.size(); ++i)
            Object(std::string("Canvas/HUD/") + kParts[i]).SetActive(state[i] == '1');
    }
    VehicleControl* Vehicle(const char* name) {
        return name ? Object(std::string("Vehicles/") + name).GetComponent<VehicleControl>() : nullptr;
    }
    LevelBasedParams& LevelObject() { return *Object("Level").GetComponent<LevelBasedParams>(); }
    Animator& TaskAnimator() { return *Object("Canvas/HUD/TaskUI").GetComponent<Animator>(); }
};

TEST_F(ControlsTest, EachSwitchShowsAndHidesItsPartsOnly) {
    Shared().SwitchMenu("HUD");
    Step(1);
    struct Case {
        const char* what;
        std::function<void(Controls&)> call;
        const char* vehicle;  // the driven vehicle; null for none
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {"lifter on", [](Controls& c) { c.EnableLifterControls(true); }, "Loud", "11111000100", "00111101100"},
        {"lifter off", [](Controls& c) { c.EnableLifterControls(false); }, "Loud", "00111101100", "11111000100"},
        {"cannon on", [](Controls& c) { c.EnableFireFighterControls(true); }, "Loud", "11111000100", "00111100100"},
        {"cannon on leaves action", [](Controls& c) { c.EnableFireFighterControls(true); }, "Loud", "11111001100",
         "00111101100"},
        {"cannon off", [](Controls& c) { c.EnableFireFighterControls(false); }, "Loud", "00111100100", "11111000100"},
        {"drive, own sound", [](Controls& c) { c.SetControls(true); }, "Loud", "00011000000", "11100000100"},
        {"stop, own sound", [](Controls& c) { c.SetControls(false); }, "Loud", "11100000100", "00011000000"},
        {"drive, no own sound", [](Controls& c) { c.SetControls(true); }, "Quiet", "00011000000", "11100000000"},
        {"stop, no own sound", [](Controls& c) { c.SetControls(false); }, "Quiet", "11100000100", "00011000100"},
        {"drive, no vehicle", [](Controls& c) { c.SetControls(true); }, nullptr, "00011000100", "11100000100"},
        {"vehicle controls off", [](Controls& c) { c.EnableVehicleControls(false); }, "Loud", "11111000100",
         "00111000100"},
        {"steering mask", [](Controls& c) { c.EnableSteeringMask(true); }, "Loud", "11111000100", "11111000110"},
        {"gear mask", [](Controls& c) { c.EnableGearMask(true); }, "Loud", "11111000110", "11111000111"},
        {"masks off",
         [](Controls& c) {
             c.EnableSteeringMask(false);
             c.EnableGearMask(false);
         },
         "Loud", "11111000111", "11111000100"},
        {"one each",
         [](Controls& c) {
             c.EnableSteering(false);
             c.EnableRestartBtn(false);
             c.EnableGarageButton(false);
             c.EnableLifterButtons(true);
             c.EnableLifterJoystick(true);
             c.EnableActionBtn(true);
             c.EnableGear(false);
             c.EnableSettingBtn(false);
         },
         "Loud", "11111000100", "00000111100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Level().currentVehicle = Vehicle(c.vehicle);
        SetHudState(c.before);
        c.call(Hud());
        EXPECT_EQ(HudState(), c.after);
    }
    EXPECT_TRUE(Shown("Canvas/HUD"));
    Hud().EnableHud(false);
    EXPECT_FALSE(Shown("Canvas/HUD"));
}

TEST_F(ControlsTest, TheGarageButtonFollowsTheLevelOnTheHudsFirstFrame) {
    for (bool haveGarage : {false, true}) {
        SCOPED_TRACE(haveGarage);
        OpenGamePlay();
        LevelObject().haveGarage = haveGarage;
        Level().currentLevel = &LevelObject();
        Hud().EnableGarageButton(!haveGarage);
        Shared().SwitchMenu("HUD");
        Step(1);
        EXPECT_EQ(Shown("Canvas/HUD/Garage"), haveGarage);
    }
}

TEST_F(ControlsTest, TheSteeringShowsTheLevelsPicture) {
    Level().currentLevel = &LevelObject();
    ASSERT_NE(LevelObject().steeringSprite, nullptr);
    Image& steering = *Object("Canvas/HUD/Steering/Wheel").GetComponent<Image>();
    EXPECT_EQ(steering.sprite, nullptr);
    Hud().SetSteeringSprite();
    EXPECT_EQ(steering.sprite, LevelObject().steeringSprite);
}

TEST_F(ControlsTest, TaskTextsGoToThePanelsLabel) {
    Text& label = *Object("Canvas/HUD/TaskUI/TaskText").GetComponent<Text>();
    EXPECT_FALSE(Hud().taskText);
    Hud().SetTaskText("Drive to the depot");
    EXPECT_EQ(label.text(), "Drive to the depot");
    EXPECT_EQ(Hud().taskText.Get(), &label);
    Hud().SetTaskText("Park in the bay");
    EXPECT_EQ(label.text(), "Park in the bay");
}

TEST_F(ControlsTest, EachShowingOfTheTaskPanelClosesItTwoSecondsLaterWithoutCancellingEarlierTimers) {
    Shared().SwitchMenu("HUD");
    Step(1);
    Hud().EnableTaskUI();  // A, at 0 s
    EXPECT_TRUE(Shown("Canvas/HUD/TaskUI"));
    RunFor(1.5);
    Hud().EnableTaskUI();  // B, at 1.5 s
    RunFor(0.4);
    EXPECT_EQ(TaskAnimator().currentStateName(), "OpenTaskUI");
    RunFor(0.2);  // A's timer, although B showed the panel only 0.6 s ago
    EXPECT_EQ(TaskAnimator().currentStateName(), "CloseTaskUI");
    EXPECT_TRUE(Shown("Canvas/HUD/TaskUI"));
    RunFor(0.4);  // the close animation hides the panel
    EXPECT_FALSE(Shown("Canvas/HUD/TaskUI"));

    RunFor(0.5);
    Hud().EnableTaskUI();  // C, at 3.0 s
    EXPECT_EQ(TaskAnimator().currentStateName(), "OpenTaskUI");
    RunFor(0.4);
    EXPECT_EQ(TaskAnimator().currentStateName(), "OpenTaskUI");
    RunFor(0.2);  // B's timer closes C's showing after half a second
    EXPECT_EQ(TaskAnimator().currentStateName(), "CloseTaskUI");
}

// A text that arrives while the panel is closing opens it again, and the panel stays for its two seconds.
TEST_F(ControlsTest, ATaskTextArrivingWhileThePanelClosesStaysShown) {
    Shared().SwitchMenu("HUD");
    Step(1);
    Hud().EnableTaskUI();  // A, at 0 s
    RunFor(2.1);           // A's close animation is under way
    ASSERT_EQ(TaskAnimator().currentStateName(), "CloseTaskUI");
    Hud().EnableTaskUI();  // B, at 2.1 s
    RunFor(1.8);
    EXPECT_TRUE(Shown("Canvas/HUD/TaskUI"));
    EXPECT_EQ(TaskAnimator().currentStateName(), "OpenTaskUI");
    RunFor(0.6);  // B's own timer and close animation
    EXPECT_FALSE(Shown("Canvas/HUD/TaskUI"));
}

// The small task line carries every task text and shows exactly while the panel is closed: while the panel's close
// animation plays, the text is not shown twice.
TEST_F(ControlsTest, TheTaskStaysInTheSmallLineOnceThePanelCloses) {
    Shared().SwitchMenu("HUD");
    Step(1);
    Text& line = *Object("Canvas/HUD/TaskLine/Text").GetComponent<Text>();
    Hud().SetTaskText("Drive to the depot");
    Hud().EnableTaskUI();
    EXPECT_EQ(line.text(), "Drive to the depot");
    EXPECT_FALSE(Shown("Canvas/HUD/TaskLine"));
    RunFor(1.9);
    EXPECT_FALSE(Shown("Canvas/HUD/TaskLine"));
    RunFor(0.2);  // the panel's timer: it closes
    EXPECT_TRUE(Shown("Canvas/HUD/TaskUI"));
    EXPECT_FALSE(Shown("Canvas/HUD/TaskLine"));
    RunFor(0.3);  // the close animation is over: the line takes over
    EXPECT_FALSE(Shown("Canvas/HUD/TaskUI"));
    EXPECT_TRUE(Shown("Canvas/HUD/TaskLine"));
    RunFor(1.0);
    EXPECT_FALSE(Shown("Canvas/HUD/TaskUI"));
    EXPECT_TRUE(Shown("Canvas/HUD/TaskLine"));
    Hud().SetTaskText("Park in the bay");
    Hud().EnableTaskUI();
    EXPECT_EQ(line.text(), "Park in the bay");
    EXPECT_FALSE(Shown("Canvas/HUD/TaskLine"));
}

}  // namespace
}  // namespace dd
