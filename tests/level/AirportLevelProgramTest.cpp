// The apron's levels end to end: the real program, headless, driven by keys only. Level 8 takes the airport cart
// round the baggage lanes into the bay by the south plane; level 18 brings bags to the terminal by cart, then the
// shuttle bus takes over and parks in the car park's bus stand. A bay is parked only when the vehicle covers both
// of its end markers: stopping short leaves the level running.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

struct ApronDrive {
    const char* what;
    int level;
    std::string keys;
    const char* bay;      // the level's Parking object
    const char* vehicle;  // driven at the end
    int coins;            // the level's coin reward collected on the way
    bool parked;
};
void PrintTo(const ApronDrive& drive, std::ostream* out) { *out << drive.what; }

// Level 8's route with its last stretch cut short: the cart stops with its nose on the bay's near end only.
std::string StoppedShort() {
    std::string keys = RouteOf(8) ? RouteOf(8)->keys : "";
    const std::string last = "key W 2.95\n";
    const size_t at = keys.rfind(last);
    return at == std::string::npos ? "" : keys.replace(at, last.size(), "key W 2.6\n");
}

class AirportLevelProgramTest : public ::testing::TestWithParam<ApronDrive> {};

TEST_P(AirportLevelProgramTest, TheRouteCollectsTheCoinsAndParksOnlyInTheBay) {
    const ApronDrive& drive = GetParam();
    ASSERT_FALSE(drive.keys.empty());
    TempDir dir;
    const std::string bay =
        std::string("\"/Level") + std::to_string(drive.level) + " (Clone)/" + drive.bay + ":Parking\"";
    const ProgramRun run = PlayLevel(dir.Path(), drive.level,
                                     std::string(kLevelStarted) + drive.keys + "print field " + bay + " isTriggered\n" +
                                         "print field @GamePlayManager currentVehicle\n" +
                                         "print field @CurrencyCounter _coinsReward\nprint pref currentLevel\n");
    EXPECT_EQ(run.exitCode, 0);
    const std::string answer = "field /Level" + std::to_string(drive.level) + " (Clone)/" + drive.bay + ":Parking ";
    EXPECT_EQ(run.Has(answer + "isTriggered [true,true]"), drive.parked);
    EXPECT_TRUE(run.Has(std::string("field @GamePlayManager currentVehicle \"/") + drive.vehicle + "\""));
    EXPECT_TRUE(run.Has("field @CurrencyCounter _coinsReward " + std::to_string(drive.coins)));
    const std::string completed =
        "event: Analytics LogEvent {\"name\":\"CompleteLevel_" + std::to_string(drive.level + 1) + "\"}";
    EXPECT_EQ(run.Has(completed), drive.parked);
    EXPECT_TRUE(run.Has("pref currentLevel " + std::to_string(drive.parked ? drive.level + 1 : drive.level)));
}

INSTANTIATE_TEST_SUITE_P(Apron, AirportLevelProgramTest,
                         ::testing::Values(ApronDrive{"CartIntoTheStandBay", 8, RouteOf(8) ? RouteOf(8)->keys : "",
                                                      "StandBay", "AirportCart (Clone)", 35, true},
                                           ApronDrive{"CartStoppedShortOfTheBay", 8, StoppedShort(), "StandBay",
                                                      "AirportCart (Clone)", 35, false},
                                           ApronDrive{"CartThenBusIntoTheBusStand", 18,
                                                      RouteOf(18) ? RouteOf(18)->keys : "", "BusStand", "Bus (Clone)",
                                                      50, true}),
                         [](const auto& test) { return std::string(test.param.what); });

}  // namespace
}  // namespace dd
