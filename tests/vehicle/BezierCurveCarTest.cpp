// The steering guide line on a driven test car: the curve it draws, the bend and end points following the
// steering, the flip behind the car in reverse with the reversing beep, and the freeze while the level waits.
#include <gtest/gtest.h>

#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/LineRenderer.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/BezierCurveCar.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

// The end point's parent is rolled a quarter turn, so its y is the car's sideways axis.
constexpr const char* kLine = R"(,
  {"name": "Line", "components": [
      {"type": "LineRenderer"},
      {"type": "BezierCurveCar", "lineRenderer": ".", "position1": "Start", "position2": "Bend", "position3": "Ends/End",
       "pos2Original": "BendRest", "pos3Original": "Ends/EndRest", "curveLenght2": 1.5, "curveLenght3": 3,
       "positionCounts": 10, "speed": 50, "smoothTime": 6}],
   "children": [
      {"name": "Start", "position": [0, 0.2, 2]},
      {"name": "Bend", "position": [0, 0.2, 5]},
      {"name": "BendRest", "position": [0, 0.2, 5]},
      {"name": "Ends", "rotation": [0, 0, -90], "children": [
          {"name": "End", "position": [0, 0, 9]}, {"name": "EndRest", "position": [0, 0, 9]}]}]})";

class BezierCurveCarTest : public VehicleWorldTest {
protected:
    BezierCurveCarTest() {
        WriteVehicle("Car", {.sound = false});
        Open(kLine);
        car = &Place("Car");
        Step(2);
        Flow().currentVehicle = car;
        Vehicles().SetPlayerVehicle(car->carController.Get());
        Flow().SetGameToPlay(0);
        SoundController::Instance->specialBgAudioSource->clip = Resources::LoadAsset<AudioClip>("Audio/Hum");
    }
    ~BezierCurveCarTest() override { Input::Reset(); }
    Transform& Point(const std::string& name) { return *world.Find("Line")->transform().Find(name); }
    LineRenderer& Line() { return *world.Find("Line")->GetComponent<LineRenderer>(); }
    AudioSource& Beep() { return *SoundController::Instance->specialBgAudioSource; }
    VehicleControl* car = nullptr;
};

TEST_F(BezierCurveCarTest, SteeringRightMovesTheBendAlongItsXAndTheEndTowardTheRight) {
    Input::SetKey(Key::D, true);
    Step(60);
    EXPECT_FLOAT_EQ(Point("Bend").localPosition().x, 1.5f);  // full right: curveLenght2 along local x, at once
    EXPECT_EQ(world.Find("Line")->GetComponent<BezierCurveCar>()->newPos, glm::vec3(0, 3, 9));
    EXPECT_NEAR(Point("Ends/End").localPosition().y, 3.0f, 0.01f);  // eased there
    EXPECT_GT(Point("Ends/End").position().x, 2.9f);                // which is to the car's right
    // Ten points from t = 0 in steps of 0.1: the last is the curve at 0.9, one step short of the end.
    ASSERT_EQ(Line().positionCount(), 10);
    const glm::vec3 p0 = Point("Start").position(), p1 = Point("Bend").position(), p2 = Point("Ends/End").position();
    const glm::vec3 last = 0.01f * p0 + 2 * 0.9f * 0.1f * p1 + 0.81f * p2;
    EXPECT_NEAR(glm::length(Line().positions[9] - last), 0.0f, 0.05f);  // drawn a frame behind the points
    EXPECT_FALSE(Beep().isPlaying());
}

TEST_F(BezierCurveCarTest, ReversingFlipsTheLineBehindTheCarAndKeepsTheBeepUntilForward) {
    car->carController->ChangeGear(-1);
    Step(1);
    EXPECT_FLOAT_EQ(Point("Bend").localPosition().z, -5.0f);  // the bend flips in the same frame
    const float endZ = Point("Ends/End").localPosition().z;
    EXPECT_GT(endZ, -9.0f);  // the end follows gradually
    EXPECT_LT(endZ, 9.0f);
    EXPECT_TRUE(Beep().isPlaying());
    Step(60);
    EXPECT_NEAR(Point("Ends/End").localPosition().z, -9.0f, 0.01f);
    EXPECT_TRUE(Beep().isPlaying());
    car->carController->ChangeGear(0);
    Step(1);
    EXPECT_FALSE(Beep().isPlaying());  // stopped on the first forward frame
    EXPECT_FLOAT_EQ(Point("Bend").localPosition().z, 5.0f);
}

TEST_F(BezierCurveCarTest, WhileTheLevelIsNotRunningTheLineFreezesAndTheBeepIsSilent) {
    Step(2);
    const size_t drawn = Line().positions.size();
    Flow().SetGameToPlay(1);
    Input::SetKey(Key::D, true);
    car->carController->ChangeGear(-1);
    Step(30);
    EXPECT_EQ(Point("Bend").localPosition(), glm::vec3(0, 0.2f, 5));
    EXPECT_EQ(Point("Ends/End").localPosition(), glm::vec3(0, 0, 9));
    EXPECT_EQ(Line().positions.size(), drawn);
    EXPECT_FALSE(Beep().isPlaying());

    // Reversing when the level pauses, is over or complete: the beep stops and comes back only with the level.
    for (int state : {1, 2, 3}) {
        SCOPED_TRACE(state);
        Flow().SetGameToPlay(0);
        Step(1);
        ASSERT_TRUE(Beep().isPlaying());
        Flow().SetGameToPlay(state);
        Step(1);
        EXPECT_FALSE(Beep().isPlaying());
        Step(30);
        EXPECT_FALSE(Beep().isPlaying());
    }
}

TEST_F(BezierCurveCarTest, HidingTheLineStopsTheBeep) {
    car->carController->ChangeGear(-1);
    Step(1);
    ASSERT_TRUE(Beep().isPlaying());
    world.Find("Line")->SetActive(false);  // what the vehicle does when its engine stops
    EXPECT_FALSE(Beep().isPlaying());
}

}  // namespace
}  // namespace dd
