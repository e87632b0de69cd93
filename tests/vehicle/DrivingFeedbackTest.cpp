// DrivingFeedback on a small car driven into a wall: the crash sound with "Sound" on, the player camera's shake,
// and the phone's vibration with "Vibration" on; a car that is not the player's only sounds.
#include <gtest/gtest.h>

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/DrivingFeedback.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

class DrivingFeedbackTest : public VehicleWorldTest {
protected:
    DrivingFeedbackTest() { WriteVehicle("Truck", {.sound = false, .feedback = true}); }
};

TEST_F(DrivingFeedbackTest, AHitSoundsShakesTheCameraAndVibratesAsTheSettingsSay) {
    struct Case {
        bool sound, vibration, player;
        bool crashHeard, shaken, vibrated;
    };
    const Case cases[] = {
        {true, true, true, true, true, true},
        {false, true, true, false, true, true},
        {true, false, true, true, true, false},
        {true, true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << ", vibration " << c.vibration << ", player "
                                        << c.player);
        Open(
            R"(, {"name": "Wall", "position": [0, 1, 12], "components": [{"type": "BoxCollider", "size": [40, 2, 1]}]})");
        PlayerPrefsHandler::SetSoundControllerBool(PlayerPrefsHandler::Sound, c.sound);
        PlayerPrefsHandler::SetSoundControllerBool(PlayerPrefsHandler::Vibration, c.vibration);
        VehicleControl& vehicle = Place("Truck");
        CarController& car = *vehicle.carController;
        if (c.player) Vehicles().SetPlayerVehicle(&car);
        RunFor(0.5);
        AudioSource& crash = *vehicle.transform().Find("CrashSound")->gameObject().GetComponent<AudioSource>();
        EXPECT_FALSE(crash.isPlaying());
        car.rigidbody()->SetVelocity(glm::vec3(0.0f, 0.0f, 15.0f));
        float shake = 0.0f;
        for (int i = 0; i < 60 && !crash.isPlaying(); ++i) {
            Step(1);
            shake = std::max(shake, Camera().shake());
        }
        EXPECT_EQ(crash.isPlaying(), c.crashHeard);
        EXPECT_EQ(shake > 0.1f, c.shaken) << shake;
        EXPECT_EQ(LogCount("vibrate: no haptic device"), c.vibrated ? 1 : 0);
        log.Clear();
    }
}

}  // namespace
}  // namespace dd
