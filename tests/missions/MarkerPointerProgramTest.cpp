// The marker pointer and the task line on the shipped levels, played headless through the program: the label
// counts the metres to the active marker down as the car drives at it, the arrow beside the car turns to the next
// marker once a checkpoint is passed, and both go once the level's last marker is reached; on level 9's hill road
// each task names the bend ahead.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kDistance = "/GameplayUI/HUD/MarkerPointer/Distance";
constexpr const char* kPrintDistance = "print text /GameplayUI/HUD/MarkerPointer/Distance/Value\n";
constexpr const char* kPrintArrow =
    "print active /GuideArrow\nprint field /GuideArrow:Transform localPosition\n"
    "print field /GuideArrow:Transform localEulerAngles\n"
    "print field \"/PoliceCar (Clone):Transform\" localPosition\n";

class MarkerPointerProgramTest : public ::testing::Test {
protected:
    ProgramRun Play(int level, const std::string& script) { return PlayLevel(_dir.Path(), level, script); }
    // The whole metres the label showed, in order.
    static std::vector<int> Metres(const ProgramRun& run) {
        const std::string prefix = "text /GameplayUI/HUD/MarkerPointer/Distance/Value ";
        std::vector<int> metres;
        for (const std::string& line : run.lines)
            if (line.starts_with(prefix)) metres.push_back(std::stoi(line.substr(prefix.size())));
        return metres;
    }
    TempDir _dir;
};

TEST_F(MarkerPointerProgramTest, TheDistanceCountsDownToTheMarkerAndThePointerGoesWhenItIsReached) {
    // Level 0's marked point is 155 m up the road from the start.
    const ProgramRun run =
        Play(0, std::string(kLevelStarted) + kPrintDistance + "key W 3\n" + kPrintDistance + "key W 7\nwait 1\n" +
                    "print active " + kDistance + "\nprint active /GuideArrow\n");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<int> metres = Metres(run);
    ASSERT_EQ(metres.size(), 2u);
    EXPECT_NEAR(metres[0], 155, 3);
    EXPECT_LT(metres[1], metres[0] - 20);  // three seconds of full throttle straight at it
    EXPECT_TRUE(run.Has(std::string("active ") + kDistance + " false"));
    EXPECT_TRUE(run.Has("active /GuideArrow false"));
}

// On level 1 the first checkpoint is up Central Avenue, straight ahead; past it, the next is along Park Street, to
// the right and ahead. The arrow sits beside the car and points along the ground from the car to the marker.
TEST_F(MarkerPointerProgramTest, TheArrowPointsFromTheCarToTheCurrentMarker) {
    const glm::vec3 markers[] = {{-27.5f, 0.0f, 25.0f}, {5.0f, 0.0f, 57.5f}};  // Checkpoint1, Checkpoint2
    const ProgramRun run = Play(1, std::string(kLevelStarted) + "frames 1\n" + kPrintArrow + "key W 7.3\nkey S 1.3\n" +
                                       kPrintArrow + "print text /GameplayUI/HUD/TaskLine/Text\n");
    EXPECT_EQ(run.exitCode, 0);
    const auto arrows = run.Vectors("/GuideArrow:Transform", "localPosition");
    const auto angles = run.Vectors("/GuideArrow:Transform", "localEulerAngles");
    const auto cars = run.Vectors("/PoliceCar (Clone):Transform", "localPosition");
    ASSERT_EQ(arrows.size(), 2u);
    ASSERT_EQ(angles.size(), 2u);
    ASSERT_EQ(cars.size(), 2u);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "active /GuideArrow true"), 2);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        glm::vec3 way = markers[i] - cars[i];
        way.y = 0.0f;
        way = glm::normalize(way);
        glm::vec3 offset = arrows[i] - cars[i];
        offset.y = 0.0f;
        EXPECT_NEAR(glm::length(offset), 6.5f, 0.1f);
        EXPECT_GT(glm::dot(glm::normalize(offset), way), 0.999f);
        const float yaw = glm::degrees(std::atan2(way.x, way.z));
        EXPECT_NEAR(std::remainder(angles[i].y - yaw, 360.0f), 0.0f, 1.0f);
    }
    // Past the first checkpoint the task line says what to do next.
    EXPECT_TRUE(run.Has("text /GameplayUI/HUD/TaskLine/Text Turn right onto Park Street"));
}

// Level 9's route climbs the hill road round three bends. Along each stretch the task line names the turn at its
// end: a text that arrives only at the bend it speaks of comes a stretch late.
TEST_F(MarkerPointerProgramTest, OnTheHillRoadEachTaskNamesTheBendAhead) {
    const LevelRoute* route = RouteOf(9);
    ASSERT_NE(route, nullptr);
    struct Point {
        size_t afterLine;  // of the route's key lines, counted from 0
        const char* task;
    };
    const Point points[] = {
        {1, "Drive north, then left up the hill road"},  // braking for the corner onto the hill road
        {5, "Snow on the road: ease round the bend"},    // up the hill road toward the first bend
        {8, "Climb on to the next bend"},                // past it, toward the second
        {11, "One more bend, then on to the summit"},    // past the second, toward the last
        {13, "Drive on to the summit"},                  // round the last bend
    };
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = route->keys.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(route->keys.substr(at, end - at));
    ASSERT_EQ(lines.size(), 14u) << "the route's lines moved: place the points again";
    std::string script = kLevelStarted;
    for (size_t i = 0; i < lines.size(); ++i) {
        script += lines[i] + "\n";
        for (const Point& point : points)
            if (point.afterLine == i) script += "print text /GameplayUI/HUD/TaskLine/Text\n";
    }
    const ProgramRun run = Play(9, script);
    EXPECT_EQ(run.exitCode, 0);
    std::vector<std::string> shown;
    const std::string prefix = "text /GameplayUI/HUD/TaskLine/Text ";
    for (const std::string& line : run.lines)
        if (line.starts_with(prefix)) shown.push_back(line.substr(prefix.size()));
    ASSERT_EQ(shown.size(), std::size(points));
    for (size_t i = 0; i < shown.size(); ++i)
        EXPECT_EQ(shown[i], points[i].task) << "after " << lines[points[i].afterLine];
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_10"})"))
        << "the route still reaches the summit";
}

}  // namespace
}  // namespace dd
