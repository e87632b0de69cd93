// The city's ground as the shipped world lays it out: the roads, yards and pavements are tarmac and the lawns
// between them grass, so the police car pulls away slower on a lawn than on the road beside it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/engine/object/Resources.h"
#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "platform/shell/RunServices.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "support/game/SdkWorld.h"
#include "vehicle/ShippedContentRun.h"

namespace dd {
namespace {

class CityGroundTest : public ::testing::Test {
protected:
    CityGroundTest() {
        GameObject* city = Resources::Load("World/City");
        EXPECT_NE(city, nullptr);
        if (city) Instantiate(*city);
    }
    ~CityGroundTest() override { VehicleInput::Reset(); }

    // What the ground straight below `at` is made of.
    GroundSurface SurfaceAt(glm::vec2 at) {
        RaycastHit hit;
        EXPECT_TRUE(shipped.run.physics().Raycast({at.x, 5.0f, at.y}, {0, -1, 0}, 10.0f, hit));
        return hit.collider ? hit.collider->surface : GroundSurface::Tarmac;
    }
    // The police car's speed (km/h) after pulling away flat out for four seconds northwards from `at`.
    float PullAway(glm::vec2 at) {
        GameObject* original = Resources::Load("Players/PoliceCar");
        EXPECT_NE(original, nullptr);
        if (!original) return 0.0f;
        GameObject& car = Instantiate(*original);
        car.transform().SetPosition({at.x, 0.3f, at.y});
        Run(1.0f);  // settle on the springs
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{0, 1.0f};
        Run(4.0f);
        VehicleInput::Reset();
        const float speed = car.GetComponent<CarController>()->speed();
        Destroy(car);
        Run(0.1f);
        return speed;
    }
    void Run(float seconds) {
        for (int i = 0, n = static_cast<int>(seconds / 0.02f + 0.5f); i < n; ++i) world.Frame(0.02f);
    }

    ShippedContentRun shipped;
    World& world = shipped.world;
};

TEST_F(CityGroundTest, TheRoadsAndYardsAreTarmacAndTheLawnsGrass) {
    struct Spot {
        const char* what;
        glm::vec2 at;
        GroundSurface surface;
    };
    for (const Spot& spot : {Spot{"ring road west", {-250, -40}, GroundSurface::Tarmac},
                             Spot{"Central Avenue", {-30, -90}, GroundSurface::Tarmac},
                             Spot{"downtown pavement", {-60, 100}, GroundSurface::Tarmac},
                             Spot{"police yard", {-65, -105}, GroundSurface::Tarmac},
                             Spot{"depot yard", {170, -105}, GroundSurface::Tarmac},
                             Spot{"fire station forecourt", {-122, 8}, GroundSurface::Tarmac},
                             Spot{"lawn west of the ring", {-275, -40}, GroundSurface::Grass},
                             Spot{"lawn by the houses", {-190, 15}, GroundSurface::Grass}})
        EXPECT_EQ(SurfaceAt(spot.at), spot.surface) << spot.what;
}

TEST_F(CityGroundTest, TheCarPullsAwaySlowerOnALawnThanOnTheRoadBesideIt) {
    const float road = PullAway({-250, -40});
    const float lawn = PullAway({-275, -40});
    std::printf("flat out 4 s: road %.1f km/h, lawn %.1f km/h\n", road, lawn);
    EXPECT_GT(road, 40.0f);
    EXPECT_LT(lawn, road - 5.0f);
}

}  // namespace
}  // namespace dd
