// The truck stays in sight while it tows: each trailer level's route is played headless through the real program, and
// every tenth of a second of driving with the trailer attached the line from the camera to the middle of the truck
// is checked against the trailer's box (its bed, load and wheels, as the level's content builds them). A view from
// straight behind looks at the truck through its trailer's load.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "level/LevelRoutes.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/render/MeshRenderer.h"
#include "support/Program.h"
#include "support/TempDir.h"
#include "vehicle/ShippedContentRun.h"

namespace dd {
namespace {

constexpr int kSampleFrames = 6;                // a sample every 0.1 s at 60 frames a second
constexpr float kMovingMetres = 0.1f;           // a sample counts as driving when the truck moved 1 m/s or more
constexpr float kTruckMiddle = 1.5f;            // metres over the truck's origin: the middle of its cab and bed
constexpr float kMostShareHidden = 0.1f;        // of the towing time
constexpr const char* kTrailer = "TowTrailer";  // the trailer's object in each trailer level

struct Box {
    glm::vec3 low{std::numeric_limits<float>::max()}, high{-std::numeric_limits<float>::max()};
};

// Widens `box` by the renderers at and under `node`, in the frame `toTrailer` maps into.
void Grow(const Transform& node, const glm::mat4& toTrailer, Box& box) {
    if (const auto* renderer = node.gameObject().GetComponent<MeshRenderer>()) {
        const glm::mat4 toBox = toTrailer * node.localToWorldMatrix();
        const glm::vec3 half = renderer->size() * 0.5f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 at((corner & 1) ? half.x : -half.x, (corner & 2) ? half.y : -half.y,
                               (corner & 4) ? half.z : -half.z);
            const glm::vec3 seen(toBox * glm::vec4(at, 1.0f));
            box.low = glm::min(box.low, seen);
            box.high = glm::max(box.high, seen);
        }
    }
    for (int i = 0; i < node.childCount(); ++i) Grow(node.GetChild(i), toTrailer, box);
}

// The box of the trailer's renderers in its own frame, as level `level` builds it.
Box TrailerBox(int level) {
    ShippedContentRun content;
    Box box;
    const GameObject* original = Resources::Load("Levels/Level" + std::to_string(level));
    const Transform* trailer = original ? original->transform().Find(kTrailer) : nullptr;
    if (trailer) Grow(*trailer, glm::inverse(trailer->localToWorldMatrix()), box);
    return box;
}

// The segment from `a` to `b` passes through the box (the slab test).
bool Crosses(const glm::vec3& a, const glm::vec3& b, const Box& box) {
    float enter = 0.0f, leave = 1.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float run = b[axis] - a[axis];
        if (std::abs(run) < 1e-6f) {
            if (a[axis] < box.low[axis] || a[axis] > box.high[axis]) return false;
            continue;
        }
        const float t0 = (box.low[axis] - a[axis]) / run, t1 = (box.high[axis] - a[axis]) / run;
        enter = std::max(enter, std::min(t0, t1));
        leave = std::min(leave, std::max(t0, t1));
        if (enter > leave) return false;
    }
    return true;
}

class TrailerViewTest : public ::testing::TestWithParam<int> {};

TEST_P(TrailerViewTest, TheTruckIsNotHiddenBehindItsTrailerWhileItTows) {
    const int level = GetParam();
    const LevelRoute* route = RouteOf(level);
    ASSERT_NE(route, nullptr);
    const Box box = TrailerBox(level);
    ASSERT_LT(box.low.x, box.high.x) << "level " << level << " has a " << kTrailer << " with renderers";

    const std::string trailer = "\"/Level" + std::to_string(level) + " (Clone)/" + kTrailer;
    const std::string every = "watch " + std::to_string(kSampleFrames) + " field ";
    const std::string script = std::string(kLevelStarted) + every + trailer + ":TruckTrailer\" truck\n" + every +
                               trailer + ":Transform\" position\n" + every + trailer + ":Transform\" eulerAngles\n" +
                               every + "\"/Truck (Clone):Transform\" position\n" + every +
                               "\"/Main Camera:Transform\" position\n" + route->keys;
    TempDir dir;
    const ProgramRun run = PlayLevel(dir.Path(), level, script);
    const std::string target = trailer.substr(1);
    const std::vector<nlohmann::json> towing = run.Fields(target + ":TruckTrailer", "truck");
    const std::vector<glm::vec3> at = run.Vectors(target + ":Transform", "position");
    const std::vector<glm::vec3> turned = run.Vectors(target + ":Transform", "eulerAngles");
    const std::vector<glm::vec3> truck = run.Vectors("/Truck (Clone):Transform", "position");
    const std::vector<glm::vec3> camera = run.Vectors("/Main Camera:Transform", "position");
    const size_t samples = std::min({towing.size(), at.size(), turned.size(), truck.size(), camera.size()});
    ASSERT_GT(samples, 50u);

    int towed = 0, hidden = 0;
    for (size_t i = 1; i < samples; ++i) {
        if (towing[i].is_null() || glm::distance(truck[i], truck[i - 1]) < kMovingMetres) continue;
        ++towed;
        const glm::mat4 pose = glm::translate(glm::mat4(1.0f), at[i]) * glm::mat4_cast(Transform::Euler(turned[i]));
        const glm::mat4 toTrailer = glm::inverse(pose);
        const glm::vec3 eye(toTrailer * glm::vec4(camera[i], 1.0f));
        const glm::vec3 middle(toTrailer * glm::vec4(truck[i] + glm::vec3(0.0f, kTruckMiddle, 0.0f), 1.0f));
        if (Crosses(eye, middle, box)) ++hidden;
    }
    ASSERT_GT(towed, 20) << "the route tows the trailer";
    EXPECT_LE(static_cast<float>(hidden), kMostShareHidden * static_cast<float>(towed))
        << hidden << " of " << towed << " samples of towing had the trailer between the camera and the truck";
}

INSTANTIATE_TEST_SUITE_P(TrailerLevels, TrailerViewTest, ::testing::Values(7, 16, 23),
                         [](const auto& level) { return "Level" + std::to_string(level.param); });

}  // namespace
}  // namespace dd
