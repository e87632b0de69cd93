// Level 3 played through the real program, headless, with keys only: the taxi stops by the passenger, she walks
// over and gets in, the pedestrians cross on red, and the taxi drives her over the crossing to the drop-off; or it
// drives on at once and runs a pedestrian over, which fails the level.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kLevel = "\"/Level3 (Clone)/";

class TaxiLevelProgramTest : public ::testing::Test {
protected:
    // No app-open ad: it would cover the game 5 s after start and stop game time while it shows.
    ProgramRun Play(const std::string& script) {
        WriteFile(_dir.Path(), "data/sdk-settings.json", R"({"direct": {"fill": {"appOpen": 0}}})");
        const auto file = WriteFile(_dir.Path(), "play.script", script);
        return RunProgram(
            {"--headless", "--level", "3", "--data-dir", (_dir.Path() / "data").string(), "--script", file.string()});
    }
    static std::string Print(const std::string& what, const std::string& path) {
        return "print " + what + " " + kLevel + path + "\n";
    }

    TempDir _dir;
};

TEST_F(TaxiLevelProgramTest, ThePassengerBoardsThePedestriansCrossAndTheTaxiDropsHerOff) {
    ASSERT_NE(RouteOf(3), nullptr);
    const ProgramRun run =
        Play(std::string(kLevelStarted) + RouteOf(3)->keys + Print("active", "Passenger/Model\"") +
             Print("active", "Passenger/TaxiEntryEffect\"") +
             Print("field", "Crossing/WalkerSouth:Character\" _waypointsEndFlag") +
             Print("active", "Crossing/LightSouthEast/Head/Green/Lit\"") + "print pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Passenger/Model false")) << "the passenger got in";
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Passenger/TaxiEntryEffect true"));
    EXPECT_TRUE(run.Has("field /Level3 (Clone)/Crossing/WalkerSouth:Character _waypointsEndFlag true"))
        << "the pedestrians crossed";
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Crossing/LightSouthEast/Head/Green/Lit true"))
        << "green again once they were over";
    EXPECT_FALSE(run.HasPrefix(R"(event: Analytics LogEvent {"name":"FailLevel_4")"));
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_4"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 4"));
}

TEST_F(TaxiLevelProgramTest, DrivingOnWhileThePedestriansCrossRunsOneOverAndFailsTheLevel) {
    const ProgramRun run = Play(std::string(kLevelStarted) +
                                "key W 2.6\nkey S 1.2\nwait 2.5\n"  // the pick-up
                                "key W 5\n" +                       // straight on over the crossing
                                Print("active", "Crossing/LightSouthEast/Head/Red/Lit\"") +
                                "wait 8\nprint active /GameplayUI/LevelFail\nprint pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"FailLevel_4"})"));
    EXPECT_FALSE(run.HasPrefix(R"(event: Analytics LogEvent {"name":"CompleteLevel_4")"));
    EXPECT_TRUE(run.Has("active /Level3 (Clone)/Crossing/LightSouthEast/Head/Red/Lit true"));
    EXPECT_TRUE(run.Has("active /GameplayUI/LevelFail true"));
    EXPECT_TRUE(run.Has("pref currentLevel 3"));
}

}  // namespace
}  // namespace dd
