// Level 16 played through the real program, headless, with keys only: the truck backs onto the trailer's hitch on
// Avenue East, tows it round onto the port road and east through the port into a dead-end slot between containers,
// where the trailer counts as parked only over all four of the slot's markers, a metre or so before the end.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kSlot = "/Level16 (Clone)/Slot:Parking";
constexpr const char* kTrailer = "/Level16 (Clone)/TowTrailer:Transform";

TEST(PortTrailerLevelProgramTest, TheTrailerTowedIntoTheSlotCountsOnlyWhenItReachesTheMarkers) {
    ASSERT_NE(RouteOf(16), nullptr);
    const std::string full = RouteOf(16)->keys;
    const std::string tow = "key W 13.75\n";
    ASSERT_NE(full.find(tow), std::string::npos);
    std::string shortOfIt = full;
    shortOfIt.replace(full.find(tow), tow.size(), "key W 13\n");  // brakes two metres earlier

    struct Case {
        const char* name;
        std::string keys;
        bool parked;
    };
    for (const Case& c : {Case{"the route", full, true}, Case{"stopped short", shortOfIt, false}}) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string script = std::string(kLevelStarted) + c.keys + "print field \"" + kSlot +
                                   "\" isTriggered\nprint field \"/Level16 (Clone)/TowTrailer:TruckTrailer\" truck\n"
                                   "print field \"" +
                                   kTrailer + "\" position\nprint pref currentLevel\n";
        const ProgramRun run = PlayLevel(dir.Path(), 16, script);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.Has("field /Level16 (Clone)/TowTrailer:TruckTrailer truck \"/Truck (Clone)\""))
            << "towed all the way";
        const std::vector<glm::vec3> at = run.Vectors(kTrailer, "position");
        ASSERT_EQ(at.size(), 1u);
        EXPECT_GT(at[0].x, 205.0f) << "inside the slot";
        EXPECT_NEAR(at[0].z, -184.7f, 0.5f) << "between its walls";
        EXPECT_EQ(run.Has(std::string("field ") + kSlot + " isTriggered [true,true,true,true]"), c.parked);
        EXPECT_EQ(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_17"})"), c.parked);
        EXPECT_TRUE(run.Has(c.parked ? "pref currentLevel 17" : "pref currentLevel 16"));
    }
}

}  // namespace
}  // namespace dd
