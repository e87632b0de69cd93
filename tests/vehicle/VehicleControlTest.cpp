// VehicleControl on a small car: the vehicle id from the object's name, the engine sound and the "Sound" setting,
// the garage pause and resume as a mirrored pair, the final engine stop, the sound switches and the mission
// commands a vehicle without crane or water cannon answers with a log line.
#include <gtest/gtest.h>

#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/vehiclekit/CarController.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

// Drives single vehicles through their commands and reads the result from the car controller, the
// engine's audio source, the "DirectionalLine" child and the reverse beep. The constructor writes
// a Truck with sound and a Bus without, and each test opens the world before placing one. Drive
// also runs a frame, because the engine sound starts there and not on placing. The reverse beep
// belongs to SoundController and not to a vehicle, so tests that check its volume set it first.
class VehicleControlTest : public VehicleWorldTest {
protected:
    VehicleControlTest() {
        WriteVehicle("Truck");
        WriteVehicle("Bus", {.sound = false});
    }
    // The vehicle's first frame has run.
    VehicleControl& Drive(const std::string& name) {
        VehicleControl& vehicle = Place(name);
        Step(1);
        return vehicle;
    }
    static GameObject& Line(VehicleControl& vehicle) {
        return vehicle.transform().Find("DirectionalLine")->gameObject();
    }
    AudioSource& ReverseBeep() { return *SoundController::Instance->specialBgAudioSource; }
};

// The match is a case-sensitive search for a part of the name, and the order of the kinds settles
// names that contain two: "CraneTruck" is 0 because Truck comes before Crane, "BusTaxi" is 4
// because Bus comes before Taxi.
TEST_F(VehicleControlTest, TheIdIsTheFirstKindTheNameContainsAndIsStored) {
    struct Case {
        const char* name;
        int id;
    };
    const Case cases[] = {
        {"FireFighterTruck", 0},  // "Truck" is tested first
        {"Truck (Clone)", 0},
        {"PoliceCar (Clone)", 1},
        {"Hilux", 2},
        {"Crane", 3},
        {"CraneTruck", 0},
        {"Bus", 4},
        {"BusTaxi", 4},
        {"FireFighter (Clone)", 5},
        {"Loader", 6},
        {"AirportCart", 7},
        {"Taxi (Clone)", 8},
        {"taxi", -1},
        {"Sedan", -1},
        {"", -1},
    };
    Open();
    // No frame runs here and the object has no car, so SetVehicleId has to work from the object's
    // name alone.
    auto& vehicle = GameObject::Create("Vehicle").AddComponent<VehicleControl>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VehicleControl::VehicleIdOf(c.name), c.id);
        vehicle.gameObject().name = c.name;
        // 42 is no vehicle's id, so reading -1 afterwards shows that an unknown name is stored too
        // and does not leave the old value.
        PlayerPrefsHandler::currentVehicleNo(42);
        vehicle.SetVehicleId();
        EXPECT_EQ(PlayerPrefsHandler::currentVehicleNo(), c.id);
    }
}

TEST_F(VehicleControlTest, TheEngineSoundStartsAndResumesOnlyWithSoundOn) {
    Open();
    for (bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn ? "sound on" : "sound off");
        // Written before the vehicle's first frame, which is when the setting decides whether the
        // hum starts.
        PlayerPrefsHandler::SetSoundControllerBool("Sound", soundOn);
        VehicleControl& vehicle = Place("Truck");
        AudioSource& hum = *vehicle.GetComponent<AudioSource>();
        EXPECT_FALSE(hum.isPlaying());
        Step(1);
        EXPECT_EQ(vehicle.audioSource.Get(), &hum);
        EXPECT_EQ(hum.isPlaying(), soundOn);
        vehicle.PauseEngine();
        EXPECT_FALSE(hum.isPlaying());
        // Resuming follows the setting again: with sound off the hum stays stopped and does not
        // start through the pause and resume.
        vehicle.UnPauseEngine();
        EXPECT_EQ(hum.isPlaying(), soundOn);
        // Half a minute of frames is not needed; thirty are enough to show that no later update
        // starts or stops the hum.
        Step(30);
        EXPECT_EQ(hum.isPlaying(), soundOn);
    }
}

TEST_F(VehicleControlTest, PauseAndResumeMirrorEachOtherAndToggleTheEngine) {
    struct State {
        bool canControl, engineRunning, lineShown;
        float beepVolume;
    };
    Open();
    VehicleControl& vehicle = Drive("Truck");
    CarController& car = *vehicle.carController;
    const auto expect = [&](const char* step, const State& s) {
        SCOPED_TRACE(step);
        EXPECT_EQ(car.canControl, s.canControl);
        EXPECT_EQ(car.engineRunning, s.engineRunning);
        EXPECT_EQ(Line(vehicle).activeSelf(), s.lineShown);
        EXPECT_EQ(ReverseBeep().volume, s.beepVolume);
    };
    // Starting from 1.0 shows that resuming sets the beep to 0.5 and does not bring back the
    // volume from before the pause.
    ReverseBeep().volume = 1.0f;
    expect("driving", {true, true, true, 1.0f});
    vehicle.PauseEngine();
    expect("paused", {false, false, false, 0.0f});
    vehicle.UnPauseEngine();
    expect("resumed", {true, true, true, 0.5f});
    // A toggle, not a set: an engine that was already off comes on with the pause.
    car.StopEngine();
    vehicle.PauseEngine();
    expect("paused with the engine off", {false, true, false, 0.0f});
}

TEST_F(VehicleControlTest, KillEngineStopsTheCarForGoodAndLeavesTheSound) {
    Open();
    VehicleControl& vehicle = Drive("Truck");
    CarController& car = *vehicle.carController;
    AudioSource& hum = *vehicle.audioSource;
    ReverseBeep().volume = 1.0f;
    // The second call is the real check: a toggle would turn the engine on again.
    for (int call = 1; call <= 2; ++call) {
        SCOPED_TRACE(call);
        vehicle.KillEngine();
        EXPECT_FALSE(car.canControl);
        EXPECT_FALSE(car.engineRunning) << "a stop, not a toggle";
        EXPECT_FALSE(Line(vehicle).activeSelf());
        // Unlike PauseEngine, this leaves the hum playing and the reverse beep at its volume.
        EXPECT_TRUE(hum.isPlaying());
        EXPECT_FALSE(hum.mute);
        EXPECT_EQ(ReverseBeep().volume, 1.0f);
    }
}

TEST_F(VehicleControlTest, SoundSwitchesActOnTheVehiclesOwnSourceOnly) {
    Open();
    VehicleControl& truck = Drive("Truck");
    VehicleControl& bus = Drive("Bus");
    EXPECT_TRUE(truck.HaveAudioSource());
    EXPECT_FALSE(bus.HaveAudioSource());

    AudioSource& hum = *truck.audioSource;
    truck.VehicleSoundToggle();
    EXPECT_TRUE(hum.mute);
    truck.VehicleSoundToggle();
    EXPECT_FALSE(hum.mute);
    // Called twice because a toggle would end unmuted; muting has to hold however often it is
    // asked for.
    truck.MuteVehicleSound();
    truck.MuteVehicleSound();
    EXPECT_TRUE(hum.mute);
    EXPECT_TRUE(hum.isPlaying()) << "muted, still running";

    // With no audio source these calls have to return quietly and must not create one.
    bus.VehicleSoundToggle();
    bus.MuteVehicleSound();
    bus.PauseEngine();
    bus.UnPauseEngine();
    EXPECT_FALSE(bus.HaveAudioSource());
}

TEST_F(VehicleControlTest, MissionCommandsWithoutThePartLogAndDoNothingElse) {
    const std::string crane = "This vehicle has not crane controls";
    const std::string cannon = "This vehicle has not fire fighter controls";
    struct Case {
        const char* name;
        // Lambdas without captures convert to a plain function pointer, so the table can hold the
        // call itself.
        void (*call)(VehicleControl&);
        int craneLines, cannonLines;
    };
    const Case cases[] = {
        {"StartLifter", [](VehicleControl& v) { v.StartLifter(); }, 1, 0},
        {"EndLifter", [](VehicleControl& v) { v.EndLifter(); }, 1, 0},
        {"StartFireFighter", [](VehicleControl& v) { v.StartFireFighter(90.0f); }, 0, 1},
        {"EndFireFighter", [](VehicleControl& v) { v.EndFireFighter(); }, 0, 1},
        {"Action", [](VehicleControl& v) { v.Action(); }, 0, 0},
    };
    Open();
    VehicleControl& vehicle = Drive("Truck");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared per row so the counts below belong to one command.
        log.Clear();
        c.call(vehicle);
        EXPECT_EQ(LogCount(crane), c.craneLines);
        EXPECT_EQ(LogCount(cannon), c.cannonLines);
        // Comparing the total catches any extra message. For Action the sum is 0, so it has to
        // stay silent.
        EXPECT_EQ(log.Lines().size(), static_cast<size_t>(c.craneLines + c.cannonLines));
        // A command that finds no part to work with must not take control from the driver.
        EXPECT_TRUE(vehicle.carController->canControl);
    }
}

}  // namespace
}  // namespace dd
