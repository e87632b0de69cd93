// Where the camera looks while a level is driven: the top view keeps a fixed rotation that only a level's camera
// views turn, so a level must turn it where its route turns, or the player drives sideways (or down) the screen.
// Each level's route is played headless through the real program by keys alone, one test per level, and the camera's
// heading is compared with the driven vehicle's every tenth of a second of driving. Each test prints the level's
// driving time: the seconds from the route's first input to the level's completion. The camera's pitch is held too:
// looking down no steeper than the angle at which the horizon meets the top banner's lower edge, it shows the ground,
// and so every marker on it, only below the banner, out to the horizon. A view change turns the camera the short way
// to its new heading (a view's angles move as plain numbers, so 0 to 270 would spin it three quarters round, against
// the turn). Nor does the camera ever stand inside a wall: its place at each sample is checked against the static
// colliders of the city and the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <iostream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "level/LevelRoutes.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/physics/CharacterController.h"
#include "platform/engine/physics/PhysicsWorld.h"
#include "support/Program.h"
#include "support/TempDir.h"
#include "vehicle/ShippedContentRun.h"

namespace dd {
namespace {

constexpr int kSampleFrames = 6;                 // a sample every 0.1 s at 60 frames a second
constexpr float kMovingMetres = 0.1f;            // a sample counts as driving when the vehicle moved 1 m/s or more
constexpr float kMostDegreesOff = 60.0f;         // the camera's heading within this of the vehicle's...
constexpr float kLeastShareAligned = 0.9f;       // ...for at least this share of the driving time
constexpr float kBannerShare = 90.0f / 1080.0f;  // of the screen's height: the top banner, 90 of 1080 canvas units
constexpr size_t kViewChangeSamples = 20;        // a camera view's change takes 2 s, and turns the short way

// Degrees clockwise from north (+z) of where a rotation given as the engine's Euler angles points, on the ground.
float Heading(const nlohmann::json& euler) {
    const glm::vec3 forward = Transform::Euler({euler[0].get<float>(), euler[1].get<float>(), euler[2].get<float>()}) *
                              glm::vec3(0.0f, 0.0f, 1.0f);
    return glm::degrees(std::atan2(forward.x, forward.z));
}

float DegreesApart(float a, float b) { return std::abs(std::remainder(a - b, 360.0f)); }

glm::vec3 Vec3(const nlohmann::json& xyz) { return {xyz[0].get<float>(), xyz[1].get<float>(), xyz[2].get<float>()}; }

// The steepest top-view pitch whose horizon is still below the banner, for a vertical field of view in degrees.
float SteepestPitch(float fieldOfView) {
    return glm::degrees(std::atan((1.0f - 2.0f * kBannerShare) * std::tan(glm::radians(fieldOfView) * 0.5f)));
}

struct Drive {
    int samples = 0;          // while driving
    int aligned = 0;          // of those, with the camera's heading near the vehicle's
    float steepest = -90.0f;  // the camera's largest pitch (degrees down) while driving
    bool completed = false;
    int views = 0;                     // camera samples before the completion, one every kSampleFrames from the start
    std::vector<glm::vec3> cameraAt;   // where the camera stood at each of them
    std::vector<float> cameraHeading;  // and which way it looked
};

// Follows the watch lines in the order they come: the driven vehicle, each vehicle's pose, then the camera, which
// closes a sample. Samples after the level's completion do not count.
Drive Follow(const ProgramRun& run, const LevelRoute& route) {
    const std::string completed = "event: Progression AddProgressionEvent {\"status\":\"Complete\"";
    const std::string camera = "field /Main Camera:Transform localEulerAngles ";
    const std::string cameraAt = "field /Main Camera:Transform localPosition ";
    const std::string current = "field @GamePlayManager currentVehicle ";
    Drive drive;
    std::string driven;
    std::map<std::string, glm::vec3> last;
    std::map<std::string, nlohmann::json> position, angles;
    for (const std::string& line : run.lines) {
        if (line.starts_with(completed)) drive.completed = true;
        if (drive.completed) break;
        if (line.starts_with(current)) {
            const nlohmann::json path = nlohmann::json::parse(line.substr(current.size()));
            driven = path.is_string() ? path.get<std::string>().substr(1) : "";
            continue;
        }
        for (const std::string& vehicle : route.vehicles) {
            const std::string prefix = "field /" + vehicle + ":Transform ";
            if (!line.starts_with(prefix)) continue;
            const std::string rest = line.substr(prefix.size());
            const size_t space = rest.find(' ');
            (rest.substr(0, space) == "localPosition" ? position : angles)[vehicle] =
                nlohmann::json::parse(rest.substr(space + 1));
        }
        if (line.starts_with(cameraAt))
            drive.cameraAt.push_back(Vec3(nlohmann::json::parse(line.substr(cameraAt.size()))));
        if (!line.starts_with(camera)) continue;
        ++drive.views;
        drive.cameraHeading.push_back(Heading(nlohmann::json::parse(line.substr(camera.size()))));
        if (!position.contains(driven)) continue;
        const nlohmann::json view = nlohmann::json::parse(line.substr(camera.size()));
        const glm::vec3 at = Vec3(position[driven]);
        const bool moving = last.contains(driven) && glm::distance(at, last[driven]) >= kMovingMetres;
        last[driven] = at;
        if (!moving) continue;
        drive.steepest = std::max(drive.steepest, view[0].get<float>());
        ++drive.samples;
        const float off =
            DegreesApart(Heading(nlohmann::json::parse(line.substr(camera.size()))), Heading(angles[driven]));
        if (off <= kMostDegreesOff) ++drive.aligned;
    }
    return drive;
}

// The most the camera turned, one way, within any span of `samples` samples.
float MostTurned(const std::vector<float>& headings, size_t samples) {
    float most = 0.0f;
    for (size_t start = 0; start + 1 < headings.size(); ++start) {
        float turned = 0.0f;
        for (size_t i = start + 1; i < std::min(headings.size(), start + 1 + samples); ++i) {
            turned += std::remainder(headings[i] - headings[i - 1], 360.0f);
            most = std::max(most, std::abs(turned));
        }
    }
    return most;
}

// The watch answers at once and then every kSampleFrames: the first sample is the route's start.
float DrivingSeconds(const Drive& drive) {
    return static_cast<float>(std::max(drive.views - 1, 0) * kSampleFrames) / 60.0f;
}

// The solid static colliders of a level's world as it loads: the city's and the level's own, bodies, triggers and
// characters left out.
class LevelWalls {
public:
    explicit LevelWalls(int level) {
        for (const std::string& path : {std::string("World/City"), "Levels/Level" + std::to_string(level)})
            if (const GameObject* original = Resources::Load(path)) Gather(Instantiate(*original));
    }
    // The object of a wall the point lies inside, or null.
    const GameObject* Around(const glm::vec3& point) {
        for (Collider* wall : _walls)
            if (_content.run.physics().Contains(*wall, point) && !wall->attachedRigidbody()) return &wall->gameObject();
        return nullptr;
    }

private:
    void Gather(const GameObject& object) {
        if (!object.activeInHierarchy()) return;
        for (const auto& component : object.Components()) {
            auto* collider = dynamic_cast<Collider*>(component.get());
            if (collider && collider->enabled() && !collider->isTrigger &&
                !dynamic_cast<CharacterController*>(collider))
                _walls.push_back(collider);
        }
        for (int i = 0; i < object.transform().childCount(); ++i) Gather(object.transform().GetChild(i).gameObject());
    }

    ShippedContentRun _content;
    std::vector<Collider*> _walls;
};

std::string PathOf(const GameObject& object) {
    const Transform* parent = object.transform().parent();
    return (parent ? PathOf(parent->gameObject()) : "") + "/" + object.name;
}

}  // namespace

// A route is named by its level in the test's listing.
void PrintTo(const LevelRoute& route, std::ostream* os) { *os << "level " << route.level; }

namespace {

class LevelDriveTest : public ::testing::TestWithParam<LevelRoute> {};

TEST_P(LevelDriveTest, IsDrivenToItsEndWithTheCameraLookingTheVehiclesWayAndTheGroundBelowTheBanner) {
    const LevelRoute& route = GetParam();
    TempDir dir;
    std::string script = std::string(kLevelStarted) + "print field \"/Main Camera:Camera\" fieldOfView\n";
    const std::string every = "watch " + std::to_string(kSampleFrames) + " field ";
    script += every + "@GamePlayManager currentVehicle\n";
    for (const std::string& vehicle : route.vehicles)
        script += every + "\"/" + vehicle + ":Transform\" localPosition\n" + every + "\"/" + vehicle +
                  ":Transform\" localEulerAngles\n";
    script += every + "\"/Main Camera:Transform\" localPosition\n" + every +
              "\"/Main Camera:Transform\" localEulerAngles\n" + route.keys;
    const ProgramRun run = PlayLevel(dir.Path(), route.level, script);
    EXPECT_EQ(run.exitCode, 0);
    const Drive drive = Follow(run, route);
    EXPECT_TRUE(drive.completed);
    if (drive.completed) {
        std::cout << "level " << route.level << ": driving time " << DrivingSeconds(drive) << " s\n";
        RecordProperty("drivingSeconds", std::to_string(DrivingSeconds(drive)));
    }
    const std::string fieldOfView = "field /Main Camera:Camera fieldOfView ";
    const auto lens = std::find_if(run.lines.begin(), run.lines.end(),
                                   [&](const std::string& l) { return l.starts_with(fieldOfView); });
    ASSERT_NE(lens, run.lines.end());
    EXPECT_LE(drive.steepest, SteepestPitch(std::stof(lens->substr(fieldOfView.size()))));
    ASSERT_GT(drive.samples, 0);
    EXPECT_GE(static_cast<float>(drive.aligned), kLeastShareAligned * static_cast<float>(drive.samples))
        << drive.aligned << " of " << drive.samples << " samples of driving had the camera within " << kMostDegreesOff
        << " degrees of the vehicle's heading";
    EXPECT_LE(MostTurned(drive.cameraHeading, kViewChangeSamples), 180.0f) << "a view turned the long way round";
    LevelWalls walls(route.level);
    for (size_t i = 0; i < drive.cameraAt.size(); ++i) {
        if (const GameObject* wall = walls.Around(drive.cameraAt[i])) {
            ADD_FAILURE() << "the camera stands inside " << PathOf(*wall) << " " << static_cast<float>(i) / 10.0f
                          << " s into the route";
            break;
        }
    }
}

std::string RouteName(const ::testing::TestParamInfo<LevelRoute>& route) {
    return "Level" + std::to_string(route.param.level);
}

INSTANTIATE_TEST_SUITE_P(EveryRoute, LevelDriveTest, ::testing::ValuesIn(kLevelRoutes), RouteName);

// Every level the campaign ships is driven above: a level without a route row would go untested.
TEST(LevelRoutesTest, EveryShippedLevelHasARoute) {
    const std::filesystem::path levels = std::filesystem::path(DD_SOURCE_CONTENT) / "Levels";
    for (int n = 0; n < 25; ++n) {
        if (!std::filesystem::exists(levels / ("Level" + std::to_string(n) + ".json"))) continue;
        EXPECT_NE(RouteOf(n), nullptr) << "level " << n << " has no row in LevelRoutes.h";
    }
}

// Level 1's first view turns the camera onto Park Street while the car drives on in a gear above first: it keeps the
// forward distance, as driving forward should.
TEST(CameraHeadingProgramTest, AViewTakenDrivingForwardInAHigherGearKeepsTheForwardDistance) {
    TempDir dir;
    const ProgramRun run =
        PlayLevel(dir.Path(), 1,
                  std::string(kLevelStarted) +
                      "key W 7.3\nkey S 1.3\nkey D 1.15\nkey W 2.0\n"  // round the corner onto Park Street
                      "print field @CarController currentGear\n"
                      "print field \"/Main Camera:ChaseCamera\" topViewAngle\n"
                      "print field \"/Main Camera:ChaseCamera\" distance\n");
    EXPECT_FALSE(run.Has("field @CarController currentGear 0"));
    EXPECT_TRUE(run.Has("field /Main Camera:ChaseCamera topViewAngle [18.0,90.0,0.0]"));
    EXPECT_TRUE(run.Has("field /Main Camera:ChaseCamera distance 20.0"));
}

// Level 4's bus, 12 m long, driven up the avenue and braked hard to a crawl, still in first gear: it stays as deep in
// the view as the view's distance the whole way, so it is framed at speed and braking alike.
TEST(CameraHeadingProgramTest, TheBusBrakedHardFromSpeedStaysAtTheViewsDistance) {
    TempDir dir;
    const std::string every = "watch " + std::to_string(kSampleFrames) + " field ";
    const ProgramRun run = PlayLevel(dir.Path(), 4,
                                     std::string(kLevelStarted) + every + "\"/Bus (Clone):Transform\" localPosition\n" +
                                         every + "\"/Main Camera:Transform\" localPosition\n" + every +
                                         "\"/Main Camera:Transform\" localEulerAngles\n" + every +
                                         "\"/Main Camera:ChaseCamera\" distance\n" + "key W 6\nkey S 1.1\nwait 0.5\n");
    const std::vector<glm::vec3> bus = run.Vectors("/Bus (Clone):Transform", "localPosition");
    const std::vector<glm::vec3> camera = run.Vectors("/Main Camera:Transform", "localPosition");
    const std::vector<glm::vec3> angles = run.Vectors("/Main Camera:Transform", "localEulerAngles");
    const std::vector<nlohmann::json> distance = run.Fields("/Main Camera:ChaseCamera", "distance");
    ASSERT_GT(bus.size(), 50u);
    ASSERT_EQ(camera.size(), bus.size());
    ASSERT_EQ(angles.size(), bus.size());
    ASSERT_EQ(distance.size(), bus.size());
    float fastest = 0.0f;
    for (size_t i = 0; i < bus.size(); ++i) {
        ASSERT_EQ(distance[i].get<float>(), 20.0f) << "the forward distance throughout, sample " << i;
        const float depth = glm::dot(bus[i] - camera[i], Transform::Euler(angles[i]) * glm::vec3(0.0f, 0.0f, 1.0f));
        EXPECT_NEAR(depth, 20.0f, 0.3f) << "sample " << i;
        if (i > 0) fastest = std::max(fastest, glm::distance(bus[i], bus[i - 1]));
    }
    EXPECT_GT(fastest, 0.8f) << "at 29 km/h or more";
    EXPECT_LT(glm::distance(bus.back(), bus[bus.size() - 2]), 0.2f) << "braked to a crawl";
}

}  // namespace
}  // namespace dd
