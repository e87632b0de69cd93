// The shipped vehicles (content/Players) driven on a long flat ground: each keeps its character (how quick off the
// line, its top speed, how tight it turns at full lock, how much of its pace grass takes: the road cars lose most),
// its gearbox holds a gear at a steady speed, its visible body leans in a turn while its colliders stay with the
// chassis, and left standing it stands still.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/object/Resources.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/shell/RunServices.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "support/game/SdkWorld.h"
#include "vehicle/ShippedContentRun.h"

namespace dd {
namespace {

struct Drive {
    const char* vehicle;
    float turnMin;  // metres across the circle the vehicle's centre draws at full lock, walking pace
    float turnMax;
    float sprint;       // km/h, timed from rest
    float sprintMax;    // seconds
    float topSpeedMin;  // km/h
    float topSpeedMax;
    float grassShareMin;  // of its speed after 8 s flat out on tarmac, what it reaches on grass
    float grassShareMax;
};
void PrintTo(const Drive& drive, std::ostream* out) { *out << drive.vehicle; }

// Full lock at walking pace, held until the vehicle has gone round more than once: the width of the ground it
// covered, the circle's diameter.
float TurningCircle(CarController& car, const std::function<void(float)>& run) {
    glm::vec3 low(1e9f), high(-1e9f);
    for (int i = 0; i < 1500; ++i) {
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{1.0f, car.speed() < 8.0f ? 0.5f : 0.0f};
        run(0.02f);
        if (i < 300) continue;
        low = glm::min(low, car.transform().position());
        high = glm::max(high, car.transform().position());
    }
    return std::max(high.x - low.x, high.z - low.z);
}

class ShippedVehiclesTest : public ::testing::TestWithParam<Drive> {
protected:
    ShippedVehiclesTest() {
        ground = &GameObject::Create("Ground").AddComponent<MeshCollider>();
        ground->vertices = {{-2000, 0, -2000}, {2000, 0, -2000}, {2000, 0, 2000}, {-2000, 0, 2000}};
        ground->triangles = {0, 2, 1, 0, 3, 2};
        GameObject* original = Resources::Load(std::string("Players/") + GetParam().vehicle);
        EXPECT_NE(original, nullptr);
        if (original) car = Instantiate(*original).GetComponent<CarController>();
        shipped.Run(1.0f);  // settle on the springs
    }
    ~ShippedVehiclesTest() override { VehicleInput::Reset(); }
    static void Hold(float throttle, float brake = 0.0f) {
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{0, throttle, brake};
    }
    // Its speed after `seconds` flat out from rest on the ground's surface, braked back to rest after.
    float SpeedAfter(float seconds, GroundSurface surface) {
        ground->surface = surface;
        Hold(1.0f);
        shipped.Run(seconds);
        const float reached = car->speed();
        Hold(0.0f, 1.0f);
        shipped.Run(8.0f);
        return reached;
    }

    static constexpr float kStep = ShippedContentRun::kStep;
    ShippedContentRun shipped;
    MeshCollider* ground = nullptr;
    CarController* car = nullptr;
};

TEST_P(ShippedVehiclesTest, KeepsItsPaceAndHoldsAGearAtASteadySpeed) {
    ASSERT_NE(car, nullptr);
    Hold(1.0f);
    float sprintTime = -1.0f, top = 0.0f;
    int shiftsLate = 0;  // gear changes over the last ten seconds, at the vehicle's top speed
    for (float t = 0.0f; t < 40.0f; t += kStep) {
        const int gear = car->currentGear;
        shipped.Run(kStep);
        if (t > 30.0f && car->currentGear != gear) ++shiftsLate;
        if (sprintTime < 0.0f && car->speed() >= GetParam().sprint) sprintTime = t;
        top = std::max(top, car->speed());
    }
    std::printf("%s: 0-%.0f km/h %.2f s, top %.1f km/h, gear %d, %d shifts late\n", GetParam().vehicle,
                GetParam().sprint, sprintTime, top, car->currentGear, shiftsLate);
    EXPECT_GT(sprintTime, 0.0f);
    EXPECT_LT(sprintTime, GetParam().sprintMax);
    EXPECT_GT(top, GetParam().topSpeedMin);
    EXPECT_LT(top, GetParam().topSpeedMax);
    EXPECT_EQ(shiftsLate, 0);
}

TEST_P(ShippedVehiclesTest, TurnsInItsOwnCircle) {
    ASSERT_NE(car, nullptr);
    const float circle = TurningCircle(*car, [this](float seconds) { shipped.Run(seconds); });
    std::printf("%s: turning circle %.1f m\n", GetParam().vehicle, circle);
    EXPECT_GT(circle, GetParam().turnMin);
    EXPECT_LT(circle, GetParam().turnMax);
}

TEST_P(ShippedVehiclesTest, LosesItsShareOfPaceOnGrass) {
    ASSERT_NE(car, nullptr);
    car->semiAutomaticGear = true;  // braked at rest it must not back up
    const float tarmac = SpeedAfter(8.0f, GroundSurface::Tarmac);
    const float grass = SpeedAfter(8.0f, GroundSurface::Grass);
    std::printf("%s: %.1f km/h on tarmac, %.1f on grass\n", GetParam().vehicle, tarmac, grass);
    EXPECT_GT(grass, GetParam().grassShareMin * tarmac);
    EXPECT_LT(grass, GetParam().grassShareMax * tarmac);
}

TEST_P(ShippedVehiclesTest, LeansItsBodyNotItsCollidersInATurn) {
    ASSERT_NE(car, nullptr);
    GameObject* body = car->bodyModel.Get();
    ASSERT_NE(body, nullptr) << "no body model";
    EXPECT_EQ(body->GetComponentInChildren<Collider>(true), nullptr) << "a collider would lean with the body";
    Hold(1.0f);
    shipped.Run(6.0f);
    float most = 0.0f;  // how far the body's right side rose over the chassis
    for (float steer : {1.0f, -1.0f}) {
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{steer, 0.6f};
        for (int i = 0; i < 50; ++i) {
            shipped.Run(kStep);
            most = std::max(most, steer * glm::dot(body->transform().right(), car->transform().up()));
        }
    }
    std::printf("%s: body roll up to %.1f degrees\n", GetParam().vehicle, glm::degrees(std::asin(most)));
    EXPECT_GT(most, std::sin(glm::radians(0.5f)));
}

// Left standing on level ground, the vehicle neither moves nor reports moving: the springs hold it where it is, and
// the velocity read between steps is the one it moved with, not the springs' push gravity takes back next step.
TEST_P(ShippedVehiclesTest, StandsStillOnItsSprings) {
    ASSERT_NE(car, nullptr);
    shipped.Run(2.0f);
    Rigidbody& body = *car->rigidbody();
    float fastest = 0.0f, turning = 0.0f, low = 1e9f, high = -1e9f;
    for (int i = 0; i < 150; ++i) {
        shipped.Run(kStep);
        fastest = std::max(fastest, glm::length(body.velocity()));
        turning = std::max(turning, glm::length(body.angularVelocity()));
        low = std::min(low, car->transform().position().y);
        high = std::max(high, car->transform().position().y);
    }
    std::printf("%s at rest: up to %.4f m/s, %.4f rad/s, height %.4f..%.4f m\n", GetParam().vehicle, fastest, turning,
                low, high);
    EXPECT_LT(fastest, 0.02f);
    EXPECT_LT(turning, 0.02f);
    EXPECT_LT(high - low, 0.001f);
}

INSTANTIATE_TEST_SUITE_P(Players, ShippedVehiclesTest,
                         ::testing::Values(Drive{"PoliceCar", 7.0f, 11.0f, 50.0f, 3.2f, 95.0f, 115.0f, 0.65f, 0.85f},
                                           Drive{"Taxi", 7.5f, 11.5f, 50.0f, 4.3f, 82.0f, 100.0f, 0.6f, 0.8f},
                                           Drive{"Truck", 17.0f, 24.0f, 50.0f, 17.0f, 55.0f, 70.0f, 0.2f, 0.45f},
                                           Drive{"Crane", 19.0f, 26.0f, 30.0f, 10.0f, 34.0f, 46.0f, 0.2f, 0.45f},
                                           Drive{"AirportCart", 3.5f, 6.0f, 20.0f, 2.5f, 24.0f, 30.0f, 0.85f, 0.97f},
                                           Drive{"Loader", 8.5f, 12.0f, 20.0f, 8.0f, 24.0f, 34.0f, 0.3f, 0.55f},
                                           Drive{"Hilux", 9.5f, 13.0f, 50.0f, 4.5f, 88.0f, 104.0f, 0.85f, 0.97f},
                                           Drive{"FireFighter", 17.0f, 24.0f, 30.0f, 7.5f, 46.0f, 60.0f, 0.2f, 0.45f},
                                           Drive{"Bus", 26.0f, 35.0f, 30.0f, 6.5f, 48.0f, 62.0f, 0.1f, 0.35f}),
                         [](const auto& test) { return std::string(test.param.vehicle); });

}  // namespace
}  // namespace dd
