// Level 7 end to end: the real program, headless, driven by keys only — the truck backs onto the trailer at the port,
// tows it into the depot yard, leaves it at the drop and parks in the bay.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// The two queries on the trailer, and how their answers begin.
constexpr const char* kTowedBy = R"(field "/Level7 (Clone)/TowTrailer:TruckTrailer" truck)";
constexpr const char* kTrailerAt = R"(field "/Level7 (Clone)/TowTrailer:Transform" position)";
constexpr const char* kTowedByAnswer = "field /Level7 (Clone)/TowTrailer:TruckTrailer truck ";
constexpr const char* kTrailerAtAnswer = "field /Level7 (Clone)/TowTrailer:Transform position ";

TEST(TrailerLevelProgramTest, TheTruckTowsTheTrailerFromThePortIntoTheDepotAndParks) {
    ASSERT_NE(RouteOf(7), nullptr);
    TempDir dir;
    const std::string script = std::string(kLevelStarted) + "print " + kTowedBy + "\nprint " + kTrailerAt +
                               "\nwatch 30 " + kTowedBy + "\nwatch 30 field @GamePlayManager cameraForwardDistance\n" +
                               RouteOf(7)->keys + "watch off\nprint " + kTrailerAt +
                               "\nprint field @ChaseCamera topViewAngle\n" + "print pref currentLevel\n";
    const ProgramRun run = PlayLevel(dir.Path(), 7, script);
    EXPECT_EQ(run.exitCode, 0);

    std::vector<std::string> towing, trailerAt, distances;
    for (const std::string& line : run.lines) {
        if (line.starts_with(kTowedByAnswer)) towing.push_back(line.substr(std::string(kTowedByAnswer).size()));
        if (line.starts_with(kTrailerAtAnswer)) trailerAt.push_back(line.substr(std::string(kTrailerAtAnswer).size()));
        if (line.starts_with("field @GamePlayManager cameraForwardDistance "))
            distances.push_back(line.substr(line.rfind(' ') + 1));
    }
    ASSERT_GE(towing.size(), 3u);
    EXPECT_EQ(towing.front(), "null") << "parked on its own at the start";
    EXPECT_NE(std::find(towing.begin(), towing.end(), "\"/Truck (Clone)\""), towing.end()) << "attached on the way";
    EXPECT_EQ(towing.back(), "null") << "left at the drop";
    ASSERT_FALSE(distances.empty());
    EXPECT_EQ(distances.front(), "20.0");
    EXPECT_NE(std::find(distances.begin(), distances.end(), "30.0"), distances.end()) << "the towing distance";

    // The trailer stood on the port street west of the gate and ends inside the depot fence.
    ASSERT_EQ(trailerAt.size(), 2u);
    EXPECT_TRUE(trailerAt.front().starts_with("[97.")) << trailerAt.front();
    const auto Coordinate = [](const std::string& vec, int i) {
        std::size_t at = 1;
        for (int k = 0; k < i; ++k) at = vec.find(',', at) + 1;
        return std::stof(vec.substr(at));
    };
    EXPECT_GT(Coordinate(trailerAt.back(), 2), -144.6f) << trailerAt.back();
    EXPECT_GT(Coordinate(trailerAt.back(), 0), 150.0f) << trailerAt.back();
    EXPECT_LT(Coordinate(trailerAt.back(), 0), 175.0f) << trailerAt.back();

    EXPECT_TRUE(run.Has("field @ChaseCamera topViewAngle [20.0,-30.0,0.0]")) << "the view turned north at the gate";
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_8"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 8"));
}

}  // namespace
}  // namespace dd
