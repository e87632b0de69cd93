// SpawnVehicle: a level's second vehicle at the spawner's pose, parked until the switch, waiting in the level flow
// controller, taking over the stored vehicle id only when the garage can dress it, and the switch that silences
// the first vehicle; TaxiControls' entry point.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "common/PlayerPrefsHandler.h"
#include "level/GamePlayManager.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "vehicle/TaxiControls.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleWorld.h"

namespace dd {
namespace {

// Opens a level whose spawner puts a second vehicle into the world, then checks where it stands,
// that it is parked, which id is stored and how sound passes from the first vehicle to the second.
// Tests that expect a spawn write the vehicle before opening the level and then look it up under
// its name plus " (Clone)". The taxi test at the end uses no spawner. Screen input is shared state
// outside the fixture, so the destructor resets it to keep a pressed throttle out of the next
// test.
class SpawnVehicleTest : public VehicleWorldTest {
protected:
    ~SpawnVehicleTest() override { VehicleInput::Reset(); }

    // A level object whose child "Spawner" spawns `name` on the first frame, at (10, 0, 5) turned 90 degrees.
    void OpenLevelSpawning(const std::string& name) {
        // The level stands at x 4 and the spawner 6 further along, so the spawn belongs at x 10;
        // using the local position alone would give 6.
        Open(R"(, {"name": "Level", "position": [4, 0, 0], "children": [
            {"name": "Spawner", "position": [6, 0, 5], "rotation": [0, 90, 0],
             "components": [{"type": "SpawnVehicle", "vehicleName": ")" +
             name + R"("}]}]})");
    }
};

TEST_F(SpawnVehicleTest, TheSecondVehicleWaitsParkedAtTheSpawnerAndTakesTheIdOnlyIfItCanBeDressed) {
    struct Case {
        const char* name;
        bool customization;
        int storedId;  // 6 was stored before
    };
    // Crane would map to id 3, but without customization the stored 6 has to survive.
    const Case cases[] = {{"Taxi", true, 8}, {"Crane", false, 6}, {"Hilux", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteVehicle(c.name, {.customization = c.customization});
        // Set again in every round, because the round before may have stored its own id. None of
        // the three names maps to 6, so an untouched value can be told from a written one.
        PlayerPrefsHandler::currentVehicleNo(6);
        OpenLevelSpawning(c.name);
        GameObject* spawned = world.Find(std::string(c.name) + " (Clone)");
        ASSERT_NE(spawned, nullptr);
        VehicleControl* vehicle = spawned->GetComponent<VehicleControl>();
        EXPECT_EQ(Flow().tempVehicle.Get(), vehicle);
        EXPECT_EQ(PlayerPrefsHandler::currentVehicleNo(), c.storedId);
        EXPECT_LT(glm::length(spawned->transform().position() - glm::vec3(10, 0, 5)), 1e-5f);
        const glm::quat expected = Transform::Euler(glm::vec3(0, 90, 0));
        // A quaternion and its negative are the same turn, so the absolute dot product is
        // compared; it is 1 when the rotations match.
        EXPECT_GT(std::abs(glm::dot(spawned->transform().rotation(), expected)), 1.0f - 1e-6f);
        EXPECT_FALSE(vehicle->carController->canControl);
    }
}

TEST_F(SpawnVehicleTest, TheSecondVehicleCannotBeDrivenUntilItsControlsAreOn) {
    WriteVehicle("Crane");
    OpenLevelSpawning("Crane");
    CarController& car = *world.Find("Crane (Clone)")->GetComponent<CarController>();
    const glm::vec3 start = car.transform().position();
    // The throttle stays down through both runs, which leaves canControl as the one thing that
    // differs between them.
    VehicleInput::Of(VehicleInput::Source::Screen).throttle = 1.0f;
    RunFor(1.0);
    glm::vec3 moved = car.transform().position() - start;
    // Height is left out, so vertical movement on the suspension does not count as driving.
    EXPECT_LT(std::hypot(moved.x, moved.z), 0.1f);

    car.canControl = true;  // what the vehicle switch does
    RunFor(1.0);
    moved = car.transform().position() - start;
    EXPECT_GT(std::hypot(moved.x, moved.z), 1.0f);
}

TEST_F(SpawnVehicleTest, AfterTheSwitchTheFirstVehicleIsSilentAndTheLevelsEndSilencesTheSecond) {
    WriteVehicle("Truck");
    WriteVehicle("Taxi");
    OpenLevelSpawning("Taxi");
    VehicleControl& first = Place("Truck");
    // The first frame starts the engine sound, so it has to run before anything is audible.
    Step(1);
    Flow().currentVehicle = &first;
    VehicleControl& second = *world.Find("Taxi (Clone)")->GetComponent<VehicleControl>();
    // Counts both a stopped and a muted source as silent, so the test does not depend on which way
    // the switch uses.
    const auto audible = [](VehicleControl& vehicle) {
        return vehicle.audioSource->isPlaying() && !vehicle.audioSource->mute;
    };
    // Without this the silence expected after the switch would prove nothing.
    ASSERT_TRUE(audible(first));
    Flow().SetNextVehicle();
    EXPECT_FALSE(audible(first));
    EXPECT_TRUE(audible(second));
    Flow().StopVehicleAudios();  // what completing the level does
    EXPECT_FALSE(audible(first));
    EXPECT_FALSE(audible(second));
}

TEST_F(SpawnVehicleTest, AMissingVehicleSpawnsNothing) {
    OpenLevelSpawning("Submarine");
    EXPECT_EQ(world.Find("Submarine (Clone)"), nullptr);
    EXPECT_FALSE(Flow().tempVehicle);
}

TEST_F(SpawnVehicleTest, ATaxiFindsItsPassengerEntryPointOnItsFirstFrame) {
    WriteVehicle("Taxi", {.taxi = true});
    Open();
    TaxiControls& taxi = *Place("Taxi").GetComponent<TaxiControls>();
    EXPECT_EQ(taxi.GetPassengerEntryPoint(), nullptr);
    Step(1);
    EXPECT_EQ(taxi.GetPassengerEntryPoint(), taxi.transform().Find("PassengerEntryPoint"));
    // The comparison above would also hold if both sides were null, so the found point is checked
    // separately.
    ASSERT_NE(taxi.GetPassengerEntryPoint(), nullptr);

    // With no child of that name the lookup leaves the pointer null, and the frame still runs
    // through.
    TaxiControls& bare = GameObject::Create("TaxiWithoutDoor").AddComponent<TaxiControls>();
    Step(1);
    EXPECT_EQ(bare.GetPassengerEntryPoint(), nullptr);
}

}  // namespace
}  // namespace dd
