// CarController on flat ground: accelerating, steering both ways, reverse gear and the automatic back-up,
// the driving direction, can-control off, the engine switch, keyboard driving, and game-car handling.
#include "platform/vehiclekit/CarController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/physics/Rigidbody.h"
#include "platform/vehiclekit/CarRig.h"

namespace dd {
namespace {

TEST(CarControllerTest, AcceleratesStraightAheadAndShiftsUp) {
    CarRig rig;
    EXPECT_NEAR(rig.At().y, 0.0f, 0.15f) << "standing on its wheels";
    EXPECT_NEAR(rig.controller.speed(), 0.0f, 0.5f);
    rig.Hold(1.0f);
    rig.scene.Run(4.0f);
    EXPECT_GT(rig.controller.speed(), 45.0f);
    EXPECT_GT(rig.At().z, 20.0f);
    EXPECT_NEAR(rig.At().x, 0.0f, 0.3f);
    EXPECT_EQ(rig.controller.direction(), 1);
    EXPECT_GE(rig.controller.currentGear, 2);
    // The wheel models ride along.
    const GameObject* wheel = rig.controller.wheels[0].model.Get();
    ASSERT_NE(wheel, nullptr);
    EXPECT_NEAR(wheel->transform().position().z, rig.At().z + 1.3f, 0.1f);
    EXPECT_NEAR(wheel->transform().position().x, rig.At().x - 0.8f, 0.1f);
}

TEST(CarControllerTest, TurnsTheWayItIsSteered) {
    for (float steer : {1.0f, -1.0f}) {
        SCOPED_TRACE(steer);
        CarRig rig;
        rig.Hold(0.6f, steer);
        rig.scene.Run(2.0f);
        EXPECT_EQ(rig.controller.steerInput, steer);
        EXPECT_GT(rig.Yaw() * steer, 30.0f) << "right steering turns +z toward +x";
        EXPECT_GT(rig.At().x * steer, 1.0f);
        EXPECT_GT(rig.car.transform().up().y, 0.95f);
    }
}

TEST(CarControllerTest, ReverseGearDrivesBackward) {
    CarRig rig;
    rig.controller.semiAutomaticGear = true;
    rig.controller.ChangeGear(-1);
    EXPECT_EQ(rig.controller.direction(), -1) << "the direction follows the selection at once";
    EXPECT_TRUE(rig.controller.changingGear);
    rig.Hold(1.0f);
    rig.scene.Run(3.0f);
    EXPECT_FALSE(rig.controller.changingGear);
    EXPECT_LT(rig.controller.speed(), -15.0f);
    EXPECT_GT(rig.controller.speed(), -rig.controller.reverseMaxSpeed - 1.0f);
    EXPECT_LT(rig.At().z, -5.0f);
    EXPECT_EQ(rig.controller.currentGear, 0);

    // Neutral: direction 0, and the gas pedal only lets it roll out.
    rig.controller.neutralGear = true;
    EXPECT_EQ(rig.controller.direction(), 0);
    const float rolling = rig.controller.speed();
    rig.scene.Run(1.0f);
    EXPECT_GT(rig.controller.speed(), rolling + 2.0f);
    EXPECT_LT(rig.controller.speed(), 0.0f);
    rig.controller.neutralGear = false;
    rig.controller.ChangeGear(0);
    EXPECT_EQ(rig.controller.direction(), 1);
    rig.scene.Run(3.0f);
    EXPECT_GT(rig.controller.speed(), 15.0f);
}

TEST(CarControllerTest, HoldingTheBrakeAtRestBacksUpUnlessSemiAutomatic) {
    for (bool semiAutomatic : {false, true}) {
        SCOPED_TRACE(semiAutomatic);
        CarRig rig;
        rig.controller.semiAutomaticGear = semiAutomatic;
        rig.Hold(0.0f, 0.0f, 1.0f);
        rig.scene.Run(2.0f);
        if (semiAutomatic) {
            EXPECT_EQ(rig.controller.direction(), 1);
            EXPECT_NEAR(rig.controller.speed(), 0.0f, 0.5f);
        } else {
            EXPECT_EQ(rig.controller.direction(), -1);
            EXPECT_LT(rig.controller.speed(), -5.0f);
            // The gas pedal then brakes, and drives forward again from rest.
            rig.Hold(1.0f);
            rig.scene.Run(3.0f);
            EXPECT_EQ(rig.controller.direction(), 1);
            EXPECT_GT(rig.controller.speed(), 5.0f);
        }
    }
}

TEST(CarControllerTest, WithoutControlItIgnoresInputAndBrakesToRest) {
    CarRig rig;
    rig.Hold(1.0f, 0.5f);
    rig.scene.Run(3.0f);
    ASSERT_GT(rig.controller.speed(), 30.0f);
    rig.controller.canControl = false;
    rig.scene.Run(3.0f);
    EXPECT_NEAR(rig.controller.speed(), 0.0f, 0.3f);
    EXPECT_EQ(rig.controller.steerInput, 0.0f);
    EXPECT_EQ(rig.controller.throttleInput, 0.0f);
    const glm::vec3 stopped = rig.At();
    rig.scene.Run(2.0f);
    EXPECT_LT(glm::length(rig.At() - stopped), 0.05f) << "held at rest";

    rig.controller.canControl = true;
    rig.scene.Run(2.0f);
    EXPECT_GT(rig.controller.speed(), 15.0f);
}

TEST(CarControllerTest, AStoppedEngineGivesNoDrive) {
    CarRig rig;
    rig.controller.StopEngine();
    EXPECT_FALSE(rig.controller.engineRunning);
    rig.Hold(1.0f);
    rig.scene.Run(2.0f);
    EXPECT_NEAR(rig.controller.speed(), 0.0f, 0.5f);
    rig.controller.ToggleEngine();
    EXPECT_TRUE(rig.controller.engineRunning);
    rig.scene.Run(2.0f);
    EXPECT_GT(rig.controller.speed(), 20.0f);
    rig.controller.ToggleEngine();
    const float before = rig.controller.speed();
    rig.scene.Run(1.0f);
    EXPECT_LT(rig.controller.speed(), before - 2.0f) << "it coasts down";
    EXPECT_GT(rig.controller.speed(), 0.0f);
}

TEST(CarControllerTest, TheKeyboardDrivesThroughTheSameInput) {
    CarRig rig;
    Input::SetKey(Key::W, true);
    Input::SetKey(Key::Right, true);
    rig.Hold(0.0f, -0.4f);  // the on-screen wheel held a little to the left at the same time
    rig.scene.Run(2.0f);
    EXPECT_FLOAT_EQ(rig.controller.steerInput, 0.6f);
    EXPECT_EQ(rig.controller.throttleInput, 1.0f);
    EXPECT_GT(rig.Yaw(), 20.0f);
    Input::Reset();
    rig.Release();
    Input::SetKey(Key::Space, true);
    rig.scene.Run(0.1f);
    EXPECT_TRUE(rig.controller.handbrakeInput);
}

// A tap on an arrow steers a little, a hold reaches full lock, and let go the steering comes back over time.
TEST(CarControllerTest, KeyboardSteeringEasesInAndOut) {
    CarRig rig;
    Input::SetKey(Key::Right, true);
    rig.scene.Run(0.1f);
    EXPECT_GT(rig.controller.steerInput, 0.1f);
    EXPECT_LT(rig.controller.steerInput, 0.4f);
    rig.scene.Run(0.5f);
    EXPECT_FLOAT_EQ(rig.controller.steerInput, 1.0f);
    Input::Reset();
    rig.scene.Run(0.1f);
    EXPECT_GT(rig.controller.steerInput, 0.4f) << "not straight at once";
    EXPECT_LT(rig.controller.steerInput, 0.8f);
    rig.scene.Run(0.3f);
    EXPECT_EQ(rig.controller.steerInput, 0.0f);

    // Control taken away mid-turn: what the on-screen wheel shows goes straight with the car's steering.
    Input::SetKey(Key::Left, true);
    rig.scene.Run(0.5f);
    EXPECT_FLOAT_EQ(VehicleInput::Current().steer, -1.0f);
    rig.controller.canControl = false;
    rig.scene.Run(0.1f);
    EXPECT_EQ(VehicleInput::Current().steer, 0.0f);
}

// The default tuning is a forgiving game car: quick off the line, a tight turning circle, hard brakes,
// and no roll-over at full lock at speed.
TEST(CarControllerTest, HandlesLikeAGameCar) {
    CarRig rig(3000.0f);
    rig.controller.semiAutomaticGear = true;  // holding the brake at rest must not back it up here
    rig.Hold(1.0f);
    float zeroTo50 = 0.0f;
    while (rig.controller.speed() < 50.0f && zeroTo50 < 10.0f) {
        rig.scene.Run(0.02f);
        zeroTo50 += 0.02f;
    }
    EXPECT_LT(zeroTo50, 4.0f);

    rig.Hold(0.0f, 0.0f, 1.0f);
    const glm::vec3 braking = rig.At();
    rig.scene.Run(3.0f);
    EXPECT_NEAR(rig.controller.speed(), 0.0f, 0.5f);
    EXPECT_LT(glm::length(rig.At() - braking), 15.0f) << "stops from 50 km/h within 15 m";

    // Full lock at walking pace: the circle the car's centre draws.
    rig.Hold(0.4f, 1.0f);
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 1000; ++i) {
        rig.Hold(rig.controller.speed() < 10.0f ? 0.5f : 0.0f, 1.0f);
        rig.scene.Run(0.02f);
        if (i > 300) {
            low = glm::min(low, rig.At());
            high = glm::max(high, rig.At());
        }
    }
    EXPECT_LT(high.x - low.x, 11.0f);
    EXPECT_LT(high.z - low.z, 11.0f);
    EXPECT_GT(high.x - low.x, 5.0f) << "it went round, not on the spot";

    // Flat out, then full lock for three seconds: it slides or turns, it does not tip.
    rig.Hold(1.0f);
    rig.scene.Run(6.0f);
    ASSERT_GT(rig.controller.speed(), 70.0f);
    float lowestUp = 1.0f;
    for (int i = 0; i < 150; ++i) {
        rig.Hold(0.5f, i < 75 ? 1.0f : -1.0f);
        rig.scene.Run(0.02f);
        lowestUp = std::min(lowestUp, rig.car.transform().up().y);
    }
    EXPECT_GT(lowestUp, 0.9f);
}

// Driving the engine speed: at a steady speed the car keeps one gear, and the engine turns with the driven wheels
// through that gear's ratio, whatever the speed (each case settles at a speed, then holds it for ten seconds).
TEST(CarControllerTest, HoldsOneGearAtASteadySpeed) {
    for (float target : {12.0f, 20.0f, 28.0f, 35.0f, 45.0f, 55.0f, 70.0f, 85.0f}) {
        SCOPED_TRACE(target);
        CarRig rig(3000.0f);
        int shifts = 0;
        for (int i = 0; i < 900; ++i) {
            // A driver's foot holding the speed: more gas below it, less above.
            rig.Hold(std::clamp((target - rig.controller.speed()) * 0.2f + 0.15f, 0.0f, 1.0f));
            const int gear = rig.controller.currentGear;
            rig.scene.Run(0.02f);
            if (i >= 400 && rig.controller.currentGear != gear) ++shifts;
        }
        EXPECT_NEAR(rig.controller.speed(), target, 3.0f);
        EXPECT_LE(shifts, 1) << "one shift to settle on a speed at a shift point, never back and forth";
        const float wheelRpm = rig.controller.speed() / 3.6f / 0.35f * 60.0f / 6.2831853f;
        const float ratio = rig.controller.gearRatios[static_cast<size_t>(rig.controller.currentGear)];
        EXPECT_NEAR(rig.controller.engineRpm, std::max(rig.controller.idleRpm, wheelRpm * ratio), 150.0f);
    }
}

// Flat out the gearbox shifts up as the engine reaches upshiftRpm, one gear at a time, and braking gently it shifts
// down below downshiftRpm into a gear that does not shift straight back up.
TEST(CarControllerTest, ShiftsAtTheirEngineSpeeds) {
    CarRig rig(3000.0f);
    rig.Hold(1.0f);
    std::vector<float> upshifts;
    for (int i = 0; i < 800 && rig.controller.currentGear < 4; ++i) {
        const float rpm = rig.controller.engineRpm;
        const int gear = rig.controller.currentGear;
        const bool changing = rig.controller.changingGear;
        rig.scene.Run(0.02f);
        if (!changing && rig.controller.changingGear) upshifts.push_back(rpm);
        if (rig.controller.currentGear != gear) {
            EXPECT_EQ(rig.controller.currentGear, gear + 1);
        }
    }
    ASSERT_EQ(upshifts.size(), 4u) << "first to fifth";
    for (float rpm : upshifts) {
        EXPECT_GT(rpm, rig.controller.upshiftRpm - 200.0f);
        EXPECT_LT(rpm, rig.controller.upshiftRpm + 200.0f);
    }

    int downshifts = 0;
    for (int i = 0; i < 1500 && rig.controller.speed() > 5.0f; ++i) {
        rig.Hold(0.0f, 0.0f, 0.15f);
        const float rpm = rig.controller.engineRpm;
        const int gear = rig.controller.currentGear;
        rig.scene.Run(0.02f);
        if (!rig.controller.changingGear) continue;
        ++downshifts;
        EXPECT_LT(rpm, rig.controller.downshiftRpm + 100.0f);
        rig.scene.Run(rig.controller.gearShiftTime + 0.02f);
        EXPECT_EQ(rig.controller.currentGear, gear - 1);
        EXPECT_LT(rig.controller.engineRpm, rig.controller.upshiftRpm);
    }
    EXPECT_GE(downshifts, 3);
}

// The engine's torque reaches the wheels through the gear's ratio: a shorter first gear pulls away harder.
TEST(CarControllerTest, AShorterGearPullsHarder) {
    float seconds[2] = {0.0f, 0.0f};
    for (int i = 0; i < 2; ++i) {
        CarRig rig(3000.0f);
        rig.controller.gearRatios = {i == 0 ? 10.0f : 20.0f, 6.0f};
        rig.Hold(1.0f);
        while (rig.controller.speed() < 20.0f && seconds[i] < 10.0f) {
            rig.scene.Run(0.02f);
            seconds[i] += 0.02f;
        }
    }
    EXPECT_LT(seconds[1], seconds[0] * 0.75f) << seconds[0] << " s with ratio 10, " << seconds[1] << " s with 20";
}

// Into a wall at 90 km/h: head-on the car bounces back, at an angle it glances off and slides on along the wall,
// losing more of its speed the more head-on the hit. Each hit is reported once with the speed into the wall.
TEST(CarControllerTest, GlancesOffAWallLosingSpeedAsTheHitIsHeadOn) {
    float lastKept = 0.0f;
    for (float angle : {90.0f, 45.0f, 20.0f}) {
        SCOPED_TRACE(angle);
        CarRig rig(3000.0f);
        const float wall = 3.0f + 20.0f * std::sin(glm::radians(angle));  // reached within a second
        rig.scene.Box("Wall", glm::vec3(0.0f, 2.0f, wall + 0.5f), glm::vec3(200.0f, 4.0f, 1.0f));
        rig.car.transform().SetRotation(glm::angleAxis(glm::radians(90.0f - angle), glm::vec3(0, 1, 0)));
        std::vector<float> hits;
        ScopedConnection listener = rig.controller.onImpact.Connect([&](float speed) { hits.push_back(speed); });
        rig.scene.Run(0.1f);
        rig.controller.rigidbody()->SetVelocity(rig.car.transform().forward() * 25.0f);
        rig.scene.Run(2.0f);
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_NEAR(hits[0], 23.5f * std::sin(glm::radians(angle)), 2.0f) << "the speed into the wall";
        const glm::vec3 v = rig.controller.rigidbody()->velocity();
        EXPECT_LT(rig.At().z, wall - 1.5f);
        if (angle == 90.0f) {
            EXPECT_LT(v.z, -1.0f) << "bounced back";
            continue;
        }
        EXPECT_LE(v.z, 0.5f) << "moving off or along the wall, not into it";
        const float kept = v.x / 23.0f;
        EXPECT_GT(kept, 1.0f - std::sin(glm::radians(angle))) << "it slides on along the wall";
        EXPECT_GT(kept, lastKept) << "a more glancing hit keeps more speed";
        lastKept = kept;
    }
}

// The tyres grip while driving straight and through a gentle turn, and slide in a handbrake turn at speed.
TEST(CarControllerTest, TyresSlideInAHandbrakeTurn) {
    CarRig rig(3000.0f);
    rig.Hold(1.0f);
    float most = 0.0f;
    for (int i = 0; i < 150; ++i) {
        rig.scene.Run(0.02f);
        if (i > 50) most = std::max(most, rig.controller.tyreSlip);
    }
    EXPECT_LT(most, 0.2f) << "pulling away flat out";
    for (int i = 0; i < 100; ++i) {
        rig.Hold(0.3f, 0.2f);
        rig.scene.Run(0.02f);
        most = std::max(most, rig.controller.tyreSlip);
    }
    EXPECT_LT(most, 0.2f) << "a gentle turn";
    VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{1.0f, 0.0f, 0.0f, true};
    for (int i = 0; i < 50; ++i) {
        rig.scene.Run(0.02f);
        most = std::max(most, rig.controller.tyreSlip);
    }
    EXPECT_GT(most, 0.5f) << "full lock with the handbrake on";
}

// The visible body leans on its springs: out of a turn (the outside down), nose down under braking, tail down
// pulling away, and level again at a steady speed straight ahead.
TEST(CarControllerTest, TheBodyLeansOutOfTurnsAndDipsUnderBraking) {
    CarRig rig(3000.0f);
    const Transform& body = rig.car.transform().Find("Model")->transform();
    const auto noseUp = [&] { return glm::dot(body.forward(), rig.car.transform().up()); };
    const auto rightUp = [&] { return glm::dot(body.right(), rig.car.transform().up()); };
    rig.Hold(1.0f);
    rig.scene.Run(0.5f);
    EXPECT_GT(noseUp(), 0.01f) << "pulling away";
    rig.scene.Run(3.0f);
    rig.Hold(0.35f);
    rig.scene.Run(3.0f);
    EXPECT_NEAR(noseUp(), 0.0f, 0.01f) << "cruising";
    EXPECT_NEAR(rightUp(), 0.0f, 0.01f);
    for (float steer : {1.0f, -1.0f}) {
        rig.Hold(0.35f, steer);
        rig.scene.Run(1.0f);
        EXPECT_GT(rightUp() * steer, 0.02f) << "the outside of the turn goes down, steering " << steer;
    }
    rig.Hold(0.0f, 0.0f, 1.0f);
    rig.scene.Run(0.4f);
    EXPECT_LT(noseUp(), -0.02f) << "braking";
}

// The wheel models' world poses after a turn, each checked against the car: where its wheel is, and for a
// wheel that does not steer, its axle across the car.
std::vector<std::pair<glm::vec3, glm::quat>> WheelModelsAfterATurn(const std::string& content) {
    CarRig rig(0.0f, content.c_str());
    rig.Hold(0.7f, 0.6f);
    rig.scene.Run(2.5f);
    const Transform& car = rig.car.transform();
    std::vector<std::pair<glm::vec3, glm::quat>> poses;
    for (const WheelSettings& settings : rig.controller.wheels) {
        const GameObject* model = settings.model.Get();
        if (!model) {
            ADD_FAILURE() << "a wheel without its model";
            continue;
        }
        const Transform& wheel = model->transform();
        EXPECT_LT(glm::distance(wheel.position(), car.TransformPoint(settings.position)), 0.15f);
        if (!settings.steering) {
            EXPECT_GT(std::abs(glm::dot(wheel.right(), car.right())), 0.999f) << "the axle runs across the car";
        }
        poses.emplace_back(wheel.position(), wheel.rotation());
    }
    return poses;
}

// The wheel models stand on the wheels whether they hang from the body or from a turned, scaled and offset mount
// under it: the same car driven the same way puts them in the same world poses.
TEST(CarControllerTest, WheelModelsStandOnTheWheelsWhateverTheyHangFrom) {
    nlohmann::json mounted = nlohmann::json::parse(kTestCar);
    nlohmann::json mount = {{"name", "Mount"},
                            {"position", {0.3, 0.2, -0.1}},
                            {"rotation", {10, 90, 0}},
                            {"scale", {2, 0.5, 2}},
                            {"children", nlohmann::json::array()}};
    nlohmann::json& children = mounted["children"];
    for (auto it = children.begin(); it != children.end();)
        if (it->at("name").get<std::string>().starts_with("Wheel")) {
            mount["children"].push_back(*it);
            it = children.erase(it);
        } else {
            ++it;
        }
    children.push_back(mount);
    for (nlohmann::json& wheel : mounted["components"][1]["wheels"])
        wheel["model"] = "Mount/" + wheel["model"].get<std::string>();
    const auto direct = WheelModelsAfterATurn(kTestCar), hung = WheelModelsAfterATurn(mounted.dump());
    ASSERT_EQ(hung.size(), direct.size());
    for (size_t i = 0; i < direct.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_LT(glm::distance(hung[i].first, direct[i].first), 1e-3f);
        EXPECT_GT(std::abs(glm::dot(hung[i].second, direct[i].second)), 0.99999f);
    }
}

// How a car fares on a surface: its speed after six seconds flat out, and how fast it still slides 0.2 s after
// being thrown sideways at 6 m/s from rest.
struct SurfaceRun {
    float speed = 0.0f, sliding = 0.0f;
};

SurfaceRun DriveOn(GroundSurface surface, float softGroundHandling = 0.0f) {
    CarRig rig(3000.0f);
    rig.ground.GetComponent<Collider>()->surface = surface;
    rig.controller.softGroundHandling = softGroundHandling;
    rig.controller.semiAutomaticGear = true;  // held at rest, the brake must not back it up
    SurfaceRun result;
    rig.Hold(1.0f);
    rig.scene.Run(6.0f);
    result.speed = rig.controller.speed();
    rig.Hold(0.0f, 0.0f, 1.0f);
    rig.scene.Run(4.0f);
    EXPECT_NEAR(rig.controller.speed(), 0.0f, 0.5f) << "it comes to rest and stays";
    rig.controller.rigidbody()->SetVelocity(rig.car.transform().right() * 6.0f);
    rig.scene.Run(0.2f);
    result.sliding = glm::dot(rig.controller.rigidbody()->velocity(), rig.car.transform().right());
    return result;
}

// Grass and dirt slow the car and grip less than tarmac, grass the slowest; snow grips least of all, though it
// drags less than grass.
TEST(CarControllerTest, GrassDirtAndSnowSlowTheCarAndGripLess) {
    const SurfaceRun tarmac = DriveOn(GroundSurface::Tarmac), dirt = DriveOn(GroundSurface::Dirt),
                     grass = DriveOn(GroundSurface::Grass), snow = DriveOn(GroundSurface::Snow);
    EXPECT_LT(dirt.speed, tarmac.speed - 5.0f) << "dirt";
    EXPECT_LT(grass.speed, dirt.speed - 3.0f) << "grass";
    EXPECT_LT(snow.speed, tarmac.speed - 3.0f) << "snow";
    EXPECT_GT(dirt.sliding, tarmac.sliding + 0.1f) << "dirt";
    EXPECT_GT(grass.sliding, dirt.sliding + 0.1f) << "grass";
    EXPECT_GT(snow.sliding, grass.sliding + 0.1f) << "snow";
}

// A car built for soft ground loses less there than a road car, and at full handling none at all; on tarmac the
// setting changes nothing.
TEST(CarControllerTest, AnOffRoadCarTakesSoftGroundBetter) {
    const SurfaceRun tarmac = DriveOn(GroundSurface::Tarmac);
    const SurfaceRun sameOnTarmac = DriveOn(GroundSurface::Tarmac, 0.6f);
    EXPECT_NEAR(sameOnTarmac.speed, tarmac.speed, 0.01f);
    for (GroundSurface surface : {GroundSurface::Grass, GroundSurface::Dirt, GroundSurface::Snow}) {
        SCOPED_TRACE(static_cast<int>(surface));
        const SurfaceRun road = DriveOn(surface), offRoad = DriveOn(surface, 0.6f), full = DriveOn(surface, 1.0f);
        EXPECT_GT(offRoad.speed, road.speed + 1.0f);
        EXPECT_LT(offRoad.sliding, road.sliding - 0.05f);
        EXPECT_NEAR(full.speed, tarmac.speed, 0.5f);
        EXPECT_NEAR(full.sliding, tarmac.sliding, 0.05f);
    }
}

}  // namespace
}  // namespace dd
