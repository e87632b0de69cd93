// The quarry's loader levels end to end: the real program, headless, driven by keys only. Level 10 takes the loader
// along the haul track to the gravel pile and round into the dumping bay; level 22 parks it in two walled slots and
// then the dumping bay, backing out of each slot. A bay is parked only when the loader covers both its deep marker
// and its mouth marker: a loader that stops short, or noses only halfway into a slot, leaves the level running.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

struct QuarryDrive {
    const char* what;
    int level;
    std::string keys;
    const char* bay;        // the Parking object asked about at the end
    const char* triggered;  // its markers then, deep end first
    int task;               // the level's next task index
    int coins;              // the level's coin reward collected on the way
    bool completed;
};
void PrintTo(const QuarryDrive& drive, std::ostream* out) { *out << drive.what; }

std::string RouteKeys(int level) { return RouteOf(level) ? RouteOf(level)->keys : ""; }

// `level`'s route up to and including the first `until`, with its first `from` replaced by `to` (empty when the
// route has no such lines, which fails the case).
std::string Changed(int level, const std::string& until, const std::string& from, const std::string& to) {
    std::string keys = RouteKeys(level);
    const size_t end = keys.find(until), at = keys.find(from);
    if (end == std::string::npos || at == std::string::npos) return "";
    keys.resize(end + until.size());
    return keys.replace(at, from.size(), to);
}

class QuarryLevelProgramTest : public ::testing::TestWithParam<QuarryDrive> {};

TEST_P(QuarryLevelProgramTest, TheLoaderParksOnlyWhenItCoversTheWholeBay) {
    const QuarryDrive& drive = GetParam();
    ASSERT_FALSE(drive.keys.empty());
    TempDir dir;
    const std::string level = "/Level" + std::to_string(drive.level) + " (Clone)";
    const ProgramRun run = PlayLevel(dir.Path(), drive.level,
                                     std::string(kLevelStarted) + drive.keys + "print field \"" + level + "/" +
                                         drive.bay + ":Parking\" isTriggered\nprint field \"" + level +
                                         ":LevelBasedParams\" currentTaskNo\nprint field @CurrencyCounter "
                                         "_coinsReward\nprint pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field " + level + "/" + drive.bay + ":Parking isTriggered " + drive.triggered));
    EXPECT_TRUE(run.Has("field " + level + ":LevelBasedParams currentTaskNo " + std::to_string(drive.task)));
    EXPECT_TRUE(run.Has("field @CurrencyCounter _coinsReward " + std::to_string(drive.coins)));
    const std::string completed =
        "event: Analytics LogEvent {\"name\":\"CompleteLevel_" + std::to_string(drive.level + 1) + "\"}";
    EXPECT_EQ(run.Has(completed), drive.completed);
    EXPECT_TRUE(run.Has("pref currentLevel " + std::to_string(drive.completed ? drive.level + 1 : drive.level)));
}

INSTANTIATE_TEST_SUITE_P(
    Quarry, QuarryLevelProgramTest,
    ::testing::Values(QuarryDrive{"IntoTheDumpingBay", 10, RouteKeys(10), "Bay", "[true,true]", 2, 20, true},
                      // Without the last nudge the loader coasts to a stop with its bucket short of the deep marker.
                      QuarryDrive{"StoppedShortOfTheDumpingBay", 10,
                                  Changed(10, "wait 3\nkey W 1\n", "wait 3\nkey W 1\n", "wait 3\n"), "Bay",
                                  "[false,true]", 2, 20, false},
                      QuarryDrive{"ThroughBothSlotsIntoTheDumpingBay", 22, RouteKeys(22), "DumpingBay", "[true,true]",
                                  3, 20, true},
                      QuarryDrive{"HalfwayIntoTheFirstSlot", 22, Changed(22, "wait 2\n", "key W 1.9\n", "key W 0.6\n"),
                                  "FirstBay", "[false,true]", 1, 5, false}),
    [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace dd
