// The city's ground as the shipped world lays it out: the roads, yards and pavements are tarmac and the lawns
// between them grass, the off-road track dirt, and the hill road under a snow level's cover snow; the police car
// pulls away slower on a lawn than on the road beside it.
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

    // What the ground straight below `at` is made of (the hill's summit is 8.5 m up).
    GroundSurface SurfaceAt(glm::vec2 at) {
        RaycastHit hit;
        EXPECT_TRUE(shipped.run.physics().Raycast({at.x, 15.0f, at.y}, {0, -1, 0}, 20.0f, hit));
        return hit.collider ? hit.collider->surface : GroundSurface::Tarmac;
    }
    // The police car's speed (km/h) after pulling away flat out for four seconds northwards from `at`.
    float PullAway(glm::vec2 at) {
        GameObject* original = Resources::Load("Players/PoliceCar");
        EXPECT_NE(original, nullptr);
        if (!original) return 0.0f;
        GameObject& car = Instantiate(*original);
        car.transform().SetPosition({at.x, 0.3f, at.y});
        shipped.Run(1.0f);  // settle on the springs
        VehicleInput::Of(VehicleInput::Source::Screen) = VehicleInputState{0, 1.0f};
        shipped.Run(4.0f);
        VehicleInput::Reset();
        const float speed = car.GetComponent<CarController>()->speed();
        Destroy(car);
        shipped.Run(0.1f);
        return speed;
    }

    ShippedContentRun shipped;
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
                             Spot{"lawn by the houses", {-190, 15}, GroundSurface::Grass},
                             Spot{"hill road", {-72, 205}, GroundSurface::Tarmac},
                             Spot{"hill road's bank", {-72, 214}, GroundSurface::Grass},
                             Spot{"summit road", {-200, 212}, GroundSurface::Tarmac},
                             Spot{"off-road track", {115, 185}, GroundSurface::Dirt}})
        EXPECT_EQ(SurfaceAt(spot.at), spot.surface) << spot.what;
}

// A snow level places the hill's snow cover: the hill road, its bends and the summit road turn to snow; the
// avenue below stays tarmac.
TEST_F(CityGroundTest, TheSnowCoverTurnsTheHillRoadToSnow) {
    GameObject* cover = Resources::Load("World/HillSnow");
    ASSERT_NE(cover, nullptr);
    Instantiate(*cover);
    for (const glm::vec2 at : {glm::vec2(-42, 205), glm::vec2(-72, 205), glm::vec2(-92, 205), glm::vec2(-107, 216.5),
                               glm::vec2(-143, 220), glm::vec2(-200, 212)})
        EXPECT_EQ(SurfaceAt(at), GroundSurface::Snow) << at.x << ", " << at.y;
    EXPECT_EQ(SurfaceAt({-30, 190}), GroundSurface::Tarmac);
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
