// The game's trailer: a truck backing its hitch onto the trailer's tongue gets it joined, the attach hook runs once,
// the level flow controller takes the towing distances, and the player camera eases onto the towing view when its
// auto-focus is on; a trailer told not to change the view leaves both alone.
#include "vehicle/TruckTrailer.h"

#include <gtest/gtest.h>

#include "level/GamePlayManager.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A four-wheeled trailer 8.5 m behind the car's middle; its tongue's trigger ends about 2.4 m behind the hitch.
const char* kTrailer = R"(,
  {"name": "Probe", "components": [{"type": "Probe"}]},
  {"name": "Trailer", "tag": "Trailer", "position": [0, 0, -8.5], "components": [
    {"type": "Rigidbody", "mass": 800, "centerOfMass": [0, 0.45, 0]},
    {"type": "TruckTrailer", "attachTrigger": "Tongue", "topCameraAngle": [18, -200, 0],
     "onAttach": [{"target": "/Probe", "type": "Probe", "method": "Reward"}],
     "wheels": [{"position": [-0.8, 0.35, -1.3]}, {"position": [0.8, 0.35, -1.3]},
                {"position": [-0.8, 0.35, 1.3]}, {"position": [0.8, 0.35, 1.3]}]}],
   "children": [
    {"name": "Bed", "position": [0, 0.9, 0], "components": [{"type": "BoxCollider", "size": [1.8, 0.9, 4.0]}]},
    {"name": "Tongue", "position": [0, 0.5, 3.0],
     "components": [{"type": "BoxCollider", "size": [0.8, 0.8, 0.8], "isTrigger": true}]}]})";

// One attach: how the camera and the trailer are set, and what the attach should leave.
struct Case {
    const char* name;
    bool autoFocus;
    bool setCameraViewOnAttach;
    glm::vec2 distances;  // the level flow controller's forward and reverse distances after the attach
    bool viewMoves;       // the camera ends on 30 m and (18, -200, 0)
};
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class TruckTrailerTest : public VehicleWorldTest, public testing::WithParamInterface<Case> {
protected:
    TruckTrailerTest() {
        WriteVehicle("Truck", {.sound = false, .hitch = true});
        Open(kTrailer);
        car = Place("Truck").carController.Get();
        Vehicles().SetPlayerVehicle(car);
        Flow().currentVehicle = car->GetComponent<VehicleControl>();
        Step(60, kFrame);  // the car and the trailer settle on their wheels
    }
    ~TruckTrailerTest() override { VehicleInput::Reset(); }

    TruckTrailer& Trailer() { return *world.Find("Trailer")->GetComponent<TruckTrailer>(); }
    int Attaches() { return world.Find("Probe")->GetComponent<CardRewardProbe>()->rewards; }
    // Backs the car up on the brake until the trailer joins, then lets go; false when it never does.
    bool BackOntoTheTongue() {
        VehicleInput::Of(VehicleInput::Source::Screen).brake = 1.0f;
        for (int i = 0; i < 600 && !Trailer().isAttached(); ++i) Step(1, kFrame);
        VehicleInput::Reset();
        return Trailer().isAttached();
    }

    CarController* car = nullptr;
};

TEST_P(TruckTrailerTest, AttachingRunsTheHookAndMovesTheCameraOntoTheTowingView) {
    const Case& c = GetParam();
    Camera().autoFocus = c.autoFocus;
    Trailer().setCameraViewOnAttach = c.setCameraViewOnAttach;
    const glm::vec3 angleBefore = Camera().topViewAngle;
    EXPECT_FALSE(Trailer().isAttached());
    ASSERT_TRUE(BackOntoTheTongue());
    EXPECT_EQ(Attaches(), 1);
    EXPECT_EQ(Trailer().truck.Get(), car);
    EXPECT_EQ(Flow().cameraForwardDistance, c.distances.x);
    EXPECT_EQ(Flow().cameraReverseDistance, c.distances.y);
    Step(10, kFrame);
    if (c.viewMoves) {
        EXPECT_LT(Camera().topViewAngle.y, angleBefore.y - 10.0f) << "turning";
        EXPECT_GT(Camera().topViewAngle.y, -190.0f) << "still on its way after 1/6 s";
    }
    Step(120, kFrame);
    EXPECT_EQ(Camera().topViewAngle, c.viewMoves ? glm::vec3(18.0f, -200.0f, 0.0f) : angleBefore);
    EXPECT_EQ(Camera().distance, c.viewMoves ? 30.0f : 20.0f);
    EXPECT_EQ(Attaches(), 1) << "the hook runs once per attach";

    // Towed away: the trailer follows the truck forward.
    const float trailerZ = Trailer().transform().position().z;
    VehicleInput::Of(VehicleInput::Source::Screen).throttle = 1.0f;
    Step(180, kFrame);
    EXPECT_GT(Trailer().transform().position().z, trailerZ + 5.0f);
    EXPECT_TRUE(Trailer().isAttached());
}

INSTANTIATE_TEST_SUITE_P(Attaches, TruckTrailerTest,
                         testing::Values(Case{"TowingView", true, true, {30.0f, 35.0f}, true},
                                         Case{"CameraWithoutAutoFocus", false, true, {30.0f, 35.0f}, false},
                                         Case{"TrailerThatKeepsTheView", true, false, {20.0f, 30.0f}, false}),
                         [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace dd
