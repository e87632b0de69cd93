// Camera views of the player vehicle: the HUD gear control flipping between first gear and reverse with the
// matching camera distance, the gear lever's animation, and a level's CameraView handing its distances to the
// level flow controller and easing the top view onto them.
#include <gtest/gtest.h>

#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/World.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "support/Program.h"
#include "vehicle/CameraView.h"
#include "vehicle/GearBox.h"
#include "vehicle/GearControl.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

constexpr double kFrame = 1.0 / 64.0;  // 1/16 s is exactly four frames

// The HUD gear: the kit's button, the game's gear change, and the lever animation wired in content (so it runs
// before the gear change, reading the gear being left). A level with a CameraView whose hook rewards "/Probe".
const char* kObjects = R"(,
  {"name": "Gear", "components": [
    {"type": "GearButton", "onPress": [{"target": ".", "type": "GearBox", "method": "PlayAnimation"}]},
    {"type": "GearControl"},
    {"type": "GearBox", "animator": "Handle", "gearBtn": "."}],
   "children": [{"name": "Handle", "position": [3, 0, 7],
                 "components": [{"type": "Animator", "controller": "UI/GearLever"}]}]},
  {"name": "Probe", "components": [{"type": "Probe"}]},
  {"name": "Level", "components": [{"type": "CameraView", "cameraForwardDistance": 25, "cameraReverseDistance": 35,
    "topCameraAngle": [21.5, -200, 0], "onChangeView": [{"target": "/Probe", "type": "Probe", "method": "Reward"}]}]})";

class CameraViewsTest : public VehicleWorldTest {
protected:
    CameraViewsTest() {
        WriteFile(content.Path(), "UI/GearLever.json", R"({"type": "AnimatorController", "states": [
            {"name": "Forward", "length": 0.2}, {"name": "Reverse", "length": 0.2}]})");
        WriteVehicle("Truck");
        Open(kObjects);
        car = Place("Truck").carController.Get();
        Vehicles().SetPlayerVehicle(car);
        Flow().currentVehicle = car->GetComponent<VehicleControl>();
        Step(1, kFrame);  // the vehicle's first frame, and the frame time the routines start with
    }
    void Frames(int n) { Step(n, kFrame); }
    GearButton& Button() { return *world.Find("Gear")->GetComponent<GearButton>(); }
    Transform& Handle() { return world.Find("Gear/Handle")->transform(); }
    std::string_view Lever() { return world.Find("Gear/Handle")->GetComponent<Animator>()->currentStateName(); }
    CameraView& View() { return *world.Find("Level")->GetComponent<CameraView>(); }
    int ViewChanges() { return world.Find("Probe")->GetComponent<CardRewardProbe>()->rewards; }

    CarController* car = nullptr;
};

// The brake held at rest backs the car up by itself: the lever shows R, the camera takes the reverse distance and
// the beep sounds while it backs up; the gas then drives off in D again, silently.
TEST_F(CameraViewsTest, BackingUpOnTheBrakeShowsReverseAndBeeps) {
    Flow().SetCameraDistances(25.0f, 40.0f);
    AudioSource& beep = *SoundController::Instance->specialBgAudioSource;
    VehicleInput::Of(VehicleInput::Source::Screen).brake = 1.0f;
    Frames(90);
    EXPECT_EQ(car->direction(), -1);
    EXPECT_LT(car->speed(), -2.0f);
    EXPECT_EQ(Button().gearDirection, 1);
    EXPECT_EQ(Handle().localPosition(), glm::vec3(3.0f, -48.1f, 0.0f));
    EXPECT_EQ(Camera().distance, 40.0f);
    EXPECT_TRUE(beep.isPlaying());
    VehicleInput::Of(VehicleInput::Source::Screen) = {0.0f, 1.0f, 0.0f, false};
    Frames(150);
    EXPECT_EQ(car->direction(), 1);
    EXPECT_GT(car->speed(), 2.0f);
    EXPECT_EQ(Button().gearDirection, 0);
    EXPECT_EQ(Handle().localPosition(), glm::vec3(3.0f, 48.6f, 0.0f));
    EXPECT_EQ(Camera().distance, 25.0f);
    EXPECT_FALSE(beep.isPlaying());
    VehicleInput::Reset();
}

TEST_F(CameraViewsTest, TheFirstPressSelectsReverseAndMovesTheCameraToTheReverseDistance) {
    Flow().SetCameraDistances(25.0f, 40.0f);
    car->neutralGear = true;
    Button().Press();
    EXPECT_EQ(Button().gearDirection, 1);
    EXPECT_EQ(car->direction(), -1);
    EXPECT_TRUE(car->semiAutomaticGear);
    EXPECT_EQ(Handle().localPosition(), glm::vec3(3.0f, -48.1f, 0.0f));
    EXPECT_EQ(Lever(), "Reverse") << "the lever leaves forward";
    Frames(3);
    EXPECT_GT(Camera().distance, 20.0f);
    EXPECT_LT(Camera().distance, 40.0f);
    Frames(1);
    EXPECT_EQ(Camera().distance, 40.0f);
    EXPECT_FALSE(Camera().distanceChangeBusy);

    Button().Press();
    EXPECT_EQ(Button().gearDirection, 0);
    EXPECT_EQ(car->direction(), 1);
    EXPECT_EQ(Handle().localPosition(), glm::vec3(3.0f, 48.6f, 0.0f));
    EXPECT_EQ(Lever(), "Forward");
    Frames(4);
    EXPECT_EQ(Camera().distance, 25.0f);
    Frames(20);
    EXPECT_EQ(car->currentGear, 0);
    EXPECT_FALSE(car->reverseGear);
}

TEST_F(CameraViewsTest, ASecondPressWithinASixteenthOfASecondChangesGearButNotTheDistance) {
    Button().Press();
    Frames(2);
    Button().Press();
    EXPECT_EQ(Button().gearDirection, 0);
    EXPECT_EQ(car->direction(), 1);
    EXPECT_EQ(Handle().localPosition().y, 48.6f);
    Frames(10);
    EXPECT_EQ(Camera().distance, 30.0f) << "the forward distance was dropped";

    Button().Press();  // reverse: the distance is already there
    Frames(4);
    Button().Press();
    Frames(4);
    EXPECT_EQ(Camera().distance, 20.0f) << "taken once the change is over";
}

TEST_F(CameraViewsTest, WithoutAPlayerVehicleAPressChangesNothing) {
    Vehicles().SetPlayerVehicle(nullptr);
    Button().Press();
    Frames(8);
    EXPECT_EQ(Button().gearDirection, 0);
    EXPECT_EQ(Handle().localPosition(), glm::vec3(3.0f, 0.0f, 7.0f));
    EXPECT_EQ(Camera().distance, 20.0f);
    EXPECT_FALSE(car->semiAutomaticGear);
}

TEST_F(CameraViewsTest, TheGearChangeLeavesTheButtonWithItsComponent) {
    GameObject& gear = *world.Find("Gear");
    const int listeners = Button().onPress.ListenerCount();
    EXPECT_EQ(listeners, 1);
    Destroy(*gear.GetComponent<GearControl>());
    Frames(1);
    EXPECT_EQ(Button().onPress.ListenerCount(), 0);
    Button().Press();
    EXPECT_EQ(Button().gearDirection, 0);
}

TEST_F(CameraViewsTest, TheLeverPlaysTheGearBeingLeft) {
    GearBox& box = *world.Find("Gear")->GetComponent<GearBox>();
    for (int direction : {1, 0, 1}) {
        SCOPED_TRACE(direction);
        Button().gearDirection = direction;
        box.PlayAnimation();
        EXPECT_EQ(Lever(), direction == 1 ? "Forward" : "Reverse");
    }
}

TEST_F(CameraViewsTest, ACameraViewHandsOverItsDistancesEasesTheViewAndReportsTwoSecondsLater) {
    View().SetCameraView();
    EXPECT_EQ(Flow().cameraForwardDistance, 25.0f);
    EXPECT_EQ(Flow().cameraReverseDistance, 35.0f);
    Frames(125);  // 1.95 s
    EXPECT_EQ(ViewChanges(), 0);
    Frames(6);
    EXPECT_EQ(ViewChanges(), 1);
    EXPECT_EQ(Camera().distance, 25.0f);
    EXPECT_EQ(Camera().topViewAngle, glm::vec3(21.5f, -200.0f, 0.0f));

    // Later gear changes use the handed-over distances.
    Button().Press();
    Frames(4);
    EXPECT_EQ(Camera().distance, 35.0f);
}

TEST_F(CameraViewsTest, TheViewDistanceIsTheReverseOneOnlyWhileTheDrivenCarIsInReverse) {
    struct Case {
        const char* name;
        int gear;
        bool reverse;
        bool driven;
        float distance;
    };
    // Reverse and first gear share index 0; up-shifts while driving forward raise the index.
    const Case cases[] = {{"first gear", 0, false, true, 25.0f},
                          {"third gear", 2, false, true, 25.0f},
                          {"reverse", 0, true, true, 35.0f},
                          {"no driven vehicle", 0, true, false, 25.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        car->currentGear = c.gear;
        car->reverseGear = c.reverse;
        Flow().currentVehicle = c.driven ? car->GetComponent<VehicleControl>() : nullptr;
        Camera().distance = 20.0f;
        View().SetCameraView();
        Frames(131);
        EXPECT_EQ(Camera().distance, c.distance);
    }
}

TEST_F(CameraViewsTest, ACameraViewDuringAGearChangeStillEndsOnItsOwnDistance) {
    Button().Press();  // reverse: towards the gear's reverse distance 30
    Frames(1);
    View().SetCameraView();  // in reverse: towards the view's reverse distance 35
    Frames(4);
    EXPECT_NE(Camera().distance, 35.0f);
    Frames(127);
    EXPECT_EQ(Camera().distance, 35.0f);
}

TEST_F(CameraViewsTest, ADelayedCameraViewWaitsItsDelay) {
    View().SetCameraViewAfterDelay(0.5f);
    Frames(30);  // 0.47 s
    EXPECT_EQ(Flow().cameraForwardDistance, 20.0f);
    Frames(4);
    EXPECT_EQ(Flow().cameraForwardDistance, 25.0f);
    Frames(125);
    EXPECT_EQ(ViewChanges(), 0);
    Frames(6);
    EXPECT_EQ(ViewChanges(), 1);
}

}  // namespace
}  // namespace dd
