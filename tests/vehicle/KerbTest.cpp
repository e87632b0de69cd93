// The street kerbs as the world lays them (Street/Kerb, Street/DroppedKerb): a vehicle driven across a kerb at an
// angle mounts it and drives on, with a jolt the player feels; one driven through a yard's opening (a dropped kerb
// between two kerb runs) keeps its height and its pace; and a kerb stands out from the pale quay it runs along.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "platform/engine/object/Resources.h"
#include "platform/engine/physics/MeshCollider.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "support/game/SdkWorld.h"
#include "vehicle/ShippedContentRun.h"

namespace dd {
namespace {

// The kerb line runs north-south along x = 0, with an opening 10 m wide (z -5 to 5) and its dropped kerb.
constexpr float kOpening = 5.0f;

struct Crossing {
    const char* vehicle;
    float startZ;   // where the vehicle starts, 12 m west of the kerb line
    float degrees;  // its heading off due east: 0 crosses square on, 60 at a slant
    bool kerb;      // the path meets a kerb (else the opening)
};
void PrintTo(const Crossing& c, std::ostream* out) {
    *out << c.vehicle << (c.kerb ? " across the kerb" : " through the opening");
}

struct Passage {
    float rise = 0.0f;       // the body's highest point above its height on the flat, metres
    float speedKept = 0.0f;  // its lowest speed from 4 m before the line to 10 m past it, of its speed before
    bool across = false;     // it reached 10 m beyond the line
};

class KerbTest : public ::testing::TestWithParam<Crossing> {
protected:
    KerbTest() {
        auto& ground = GameObject::Create("Ground").AddComponent<MeshCollider>();
        ground.vertices = {{-500, 0, -500}, {500, 0, -500}, {500, 0, 500}, {-500, 0, 500}};
        ground.triangles = {0, 2, 1, 0, 3, 2};
        Place("Street/Kerb", -(kOpening + 100.0f) / 2.0f, 100.0f - kOpening);
        Place("Street/Kerb", (kOpening + 100.0f) / 2.0f, 100.0f - kOpening);
        Place("Street/DroppedKerb", 0.0f, 2.0f * kOpening);
    }
    ~KerbTest() override { VehicleInput::Reset(); }

    // One kerb piece along z, centred at `z`, `length` metres long (a prefab of 1 m, stretched as the world does).
    void Place(const char* prefab, float z, float length) {
        GameObject* original = Resources::Load(prefab);
        ASSERT_NE(original, nullptr) << prefab;
        Transform& piece = Instantiate(*original).transform();
        piece.SetPosition({0.0f, 0.0f, z});
        piece.SetLocalScale({1.0f, 1.0f, length});
    }

    // Drives the vehicle from 12 m west of the line, the throttle held whenever it is slower than 18 km/h.
    Passage Drive(const Crossing& c) {
        Passage passage;
        GameObject* original = Resources::Load(std::string("Players/") + c.vehicle);
        EXPECT_NE(original, nullptr);
        if (!original) return passage;
        GameObject& vehicle = Instantiate(*original);
        const float heading = glm::radians(90.0f - c.degrees);  // yaw from north, towards the east
        vehicle.transform().SetPosition({-12.0f, 0.3f, c.startZ});
        vehicle.transform().SetRotation(glm::angleAxis(heading, glm::vec3(0, 1, 0)));
        auto* car = vehicle.GetComponent<CarController>();
        shipped.Run(1.5f);  // settle on the springs
        const float flat = vehicle.transform().position().y;
        float before = 0.0f, lowest = 1e9f;
        for (int i = 0; i < 1500 && vehicle.transform().position().x < 10.0f; ++i) {
            const float x = vehicle.transform().position().x;
            if (x < -4.0f) before = car->speed();
            else lowest = std::min(lowest, car->speed());
            VehicleInput::Of(VehicleInput::Source::Screen) =
                VehicleInputState{0.0f, car->speed() < 18.0f ? 1.0f : 0.0f};
            shipped.Run(kStep);
            if (x > -6.0f) passage.rise = std::max(passage.rise, vehicle.transform().position().y - flat);
        }
        passage.across = vehicle.transform().position().x >= 10.0f;
        passage.speedKept = before > 0.0f ? lowest / before : 0.0f;
        return passage;
    }

    static constexpr float kStep = ShippedContentRun::kStep;
    ShippedContentRun shipped;
};

TEST_P(KerbTest, AKerbIsMountedWithAJoltAndAnOpeningDrivenThroughLevel) {
    const Crossing& c = GetParam();
    const Passage passage = Drive(c);
    std::printf("%s %s at %.0f degrees: rise %.3f m, speed kept %.2f\n", c.vehicle, c.kerb ? "kerb" : "opening",
                c.degrees, passage.rise, passage.speedKept);
    EXPECT_TRUE(passage.across);
    if (c.kerb) {
        EXPECT_GT(passage.rise, 0.02f);
        EXPECT_GT(passage.speedKept, 0.6f);
    } else {
        EXPECT_LT(passage.rise, 0.015f);
        EXPECT_GT(passage.speedKept, 0.9f);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedVehicles, KerbTest,
                         ::testing::Values(Crossing{"PoliceCar", 20, 60, true}, Crossing{"PoliceCar", 20, 30, true},
                                           Crossing{"Taxi", 20, 60, true}, Crossing{"Bus", 25, 45, true},
                                           Crossing{"Truck", 25, 45, true}, Crossing{"FireFighter", 25, 45, true},
                                           Crossing{"Loader", 20, 45, true}, Crossing{"PoliceCar", 0, 0, false},
                                           Crossing{"Bus", 0, 0, false}, Crossing{"FireFighter", 0, 0, false}),
                         [](const ::testing::TestParamInfo<Crossing>& crossing) {
                             return std::string(crossing.param.vehicle) + (crossing.param.kerb ? "Kerb" : "Opening") +
                                    std::to_string(static_cast<int>(crossing.param.degrees));
                         });

// The colour of the plain (untextured) material drawn by the renderer at `path` under the prefab `prefab`.
Color PlainColour(const char* prefab, const char* path) {
    const GameObject* original = Resources::Load(prefab);
    const Transform* part = original ? original->transform().Find(path) : nullptr;
    const auto* renderer = part ? part->gameObject().GetComponent<MeshRenderer>() : nullptr;
    const Material* material = renderer ? renderer->sharedMaterial() : nullptr;
    EXPECT_NE(material, nullptr) << prefab << " " << path;
    if (!material) return {};
    EXPECT_EQ(material->mainTexture, nullptr) << prefab << " " << path;
    return material->color;
}

TEST(KerbLookTest, TheKerbStandsOutFromThePaleQuay) {
    ShippedContentRun shipped;
    const auto brightness = [](Color c) { return (c.r + c.g + c.b) / 3.0f; };
    const float kerb = brightness(PlainColour("Street/Kerb", "Stone"));
    EXPECT_GT(std::fabs(brightness(PlainColour("World/Port", "Quay")) - kerb), 0.2f);
}

}  // namespace
}  // namespace dd
