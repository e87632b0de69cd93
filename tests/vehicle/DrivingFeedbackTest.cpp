// DrivingFeedback on a small car: the engine hum's pitch follows the engine's speed, the tyres squeal in a handbrake
// turn with "Sound" on, and driven into a wall, the crash sound with "Sound" on, the player camera's shake, and the
// phone's vibration with "Vibration" on; a car that is not the player's only sounds.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "vehicle/DrivingFeedback.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

class DrivingFeedbackTest : public VehicleWorldTest {
protected:
    DrivingFeedbackTest() {
        WriteVehicle("Truck", {.sound = false, .feedback = true});
        WriteVehicle("Taxi", {.feedback = true});
    }
    static AudioSource& Child(VehicleControl& vehicle, const char* name) {
        return *vehicle.transform().Find(name)->gameObject().GetComponent<AudioSource>();
    }
};

// Flat out through the gears: the note rises with the engine, drops with it at each upshift, and stays within
// idle and redline pitch.
TEST_F(DrivingFeedbackTest, TheEngineNoteFollowsTheEngineSpeed) {
    Open();
    VehicleControl& vehicle = Place("Taxi");
    RunFor(0.5);
    const CarController& car = *vehicle.carController;
    const AudioSource& hum = *vehicle.GetComponent<AudioSource>();
    const DrivingFeedback& feedback = *vehicle.GetComponent<DrivingFeedback>();
    EXPECT_NEAR(hum.pitch, feedback.idlePitch, 0.05f) << "idling";
    VehicleInput::Of(VehicleInput::Source::Screen).throttle = 1.0f;
    float before = hum.pitch, highest = 0.0f;
    int rises = 0, drops = 0;
    for (int i = 0; i < 480; ++i) {
        const bool changing = car.changingGear;
        Step(1);
        highest = std::max(highest, hum.pitch);
        if (!changing && car.changingGear) {
            RunFor(0.4);
            if (hum.pitch < before - 0.1f) ++drops;
        } else if (hum.pitch > before) {
            ++rises;
        }
        before = hum.pitch;
        EXPECT_GE(hum.pitch, feedback.idlePitch - 0.01f);
        EXPECT_LE(hum.pitch, feedback.redlinePitch + 0.01f);
    }
    VehicleInput::Reset();
    EXPECT_GT(rises, 200);
    EXPECT_GE(drops, 2) << "the note drops at the upshifts";
    EXPECT_GT(highest, feedback.idlePitch + 0.7f * (feedback.redlinePitch - feedback.idlePitch));
}

// Driving straight the tyres are quiet; full lock with the handbrake at speed they squeal, with "Sound" on only.
TEST_F(DrivingFeedbackTest, TyresSquealInAHandbrakeTurn) {
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        Open();
        PlayerPrefsHandler::SetSoundControllerBool(PlayerPrefsHandler::Sound, soundOn);
        VehicleControl& vehicle = Place("Taxi");
        AudioSource& skid = Child(vehicle, "SkidSound");
        VehicleInput::Of(VehicleInput::Source::Screen).throttle = 1.0f;
        bool squealed = false;
        for (int i = 0; i < 180; ++i) {
            Step(1);
            squealed |= skid.isPlaying();
        }
        EXPECT_FALSE(squealed) << "pulling away straight";
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{1.0f, 0.0f, 0.0f, true};
        float loudest = 0.0f;
        for (int i = 0; i < 60; ++i) {
            Step(1);
            squealed |= skid.isPlaying();
            loudest = std::max(loudest, skid.volume);
        }
        VehicleInput::Reset();
        EXPECT_EQ(squealed, soundOn);
        EXPECT_GT(loudest, 0.3f);
    }
}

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
