// Level 15's level crossing played through the real program, headless, with keys only: as the bus nears, the
// barriers come down with their lamps lit and the train sets off along the rails; a bus that waits at the barrier
// crosses once the train has gone and the barriers are up, one driven onto the rails is hit and the level fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "level/LevelOutcome.h"
#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kTrain = "/Level15 (Clone)/Crossing/Train:Transform";
constexpr const char* kArm = "/Level15 (Clone)/Crossing/BarrierSouth/Pivot:Transform";
constexpr const char* kLamp = "\"/Level15 (Clone)/Crossing/BarrierSouth/Lamp/Lit\"";

class LevelCrossingProgramTest : public ::testing::Test {
protected:
    // The drive, with the train, the barrier's arm and its lamp watched every quarter second.
    ProgramRun Play(const std::string& keys) {
        const std::string script = std::string(kLevelStarted) + "watch 15 field \"" + kTrain + "\" position\n" +
                                   "watch 15 field \"" + kArm + "\" localEulerAngles\nwatch 15 active " + kLamp + "\n" +
                                   keys + "watch off\nprint active /GameplayUI/LevelFail\nprint pref currentLevel\n";
        return PlayLevel(_dir.Path(), 15, script);
    }
    static int LampLines(const ProgramRun& run, bool lit) {
        const std::string line =
            std::string("active /Level15 (Clone)/Crossing/BarrierSouth/Lamp/Lit ") + (lit ? "true" : "false");
        return static_cast<int>(std::count(run.lines.begin(), run.lines.end(), line));
    }

    TempDir _dir;
};

TEST_F(LevelCrossingProgramTest, ABusThatWaitsAtTheBarrierCrossesAfterTheTrainAndReachesTheLastStop) {
    ASSERT_NE(RouteOf(15), nullptr);
    const ProgramRun run = Play(RouteOf(15)->keys);
    EXPECT_EQ(run.exitCode, 0);

    const std::vector<glm::vec3> train = run.Vectors(kTrain, "position");
    const std::vector<glm::vec3> arm = run.Vectors(kArm, "localEulerAngles");
    ASSERT_FALSE(train.empty());
    ASSERT_FALSE(arm.empty());
    EXPECT_LT(train.front().x, -100.0f) << "the train waits far west of the crossing";
    EXPECT_GT(train.back().x, 50.0f) << "and ends far east of it";
    EXPECT_NEAR(arm.front().z, 85.0f, 0.5f) << "the barrier stands open at the start";
    EXPECT_NE(std::find_if(arm.begin(), arm.end(), [](const glm::vec3& a) { return std::abs(a.z) < 0.5f; }), arm.end())
        << "it came down";
    EXPECT_NEAR(arm.back().z, 85.0f, 0.5f) << "and rose again after the train";
    EXPECT_GT(LampLines(run, true), 0);

    // The barrier was down the whole time the train was on the crossing (within 20 m of the road's middle).
    for (std::size_t i = 0; i < std::min(train.size(), arm.size()); ++i)
        if (std::abs(train[i].x + 30.0f) < 20.0f) {
            EXPECT_LT(std::abs(arm[i].z), 0.5f) << "train at " << train[i].x;
        }

    ExpectCompleted(run, 15);
}

TEST_F(LevelCrossingProgramTest, ABusDrivenOntoTheRailsAsTheTrainComesIsHitAndTheLevelFails) {
    // Through the red light as the route does, then past the barrier and stopped on the rails.
    const ProgramRun run = Play("key W 4.3\nkey S 1.5\nwait 5\nkey W 17.9\nkey S 2.5\nwait 10\n");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<glm::vec3> train = run.Vectors(kTrain, "position");
    ASSERT_FALSE(train.empty());
    EXPECT_LT(train.back().x, -30.0f) << "the train stopped where it hit the bus, short of the road's far side";
    EXPECT_GT(LampLines(run, true), 0) << "the crossing had closed";
    ExpectFailed(run, 15);
}

}  // namespace
}  // namespace dd
