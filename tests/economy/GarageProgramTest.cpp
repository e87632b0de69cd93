// The garage end to end: the dutydrive program plays level 1 (the police car, garage allowed) headless with the
// shipped content, and the script opens the garage from the HUD, buys a colour with coins, unlocks a wheel set by a
// rewarded video, earns 500 coins by another, pages through every vehicle to both ends and leaves with the back key; a
// second run of the program on the same data folder finds the purchase, the coins and the look kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kGarage = "/GameplayUI/Garage";

class GarageProgramTest : public ::testing::Test {
protected:
    // No app-open ad: it would cover the game 5 s after start.
    ProgramRun Play(const std::string& script, int level = 1) {
        return PlayLevel(_dir.Path(), level, "wait 4.5\n" + script);  // the loading screen: 3 s
    }
    // What the script's print lines answered, in order.
    static std::vector<std::string> Answers(const ProgramRun& run) {
        std::vector<std::string> answers;
        for (const std::string& line : run.lines)
            for (const char* kind : {"active ", "field ", "pref ", "text "})
                if (line.starts_with(kind)) answers.push_back(line);
        return answers;
    }
    // Wheel models of a gameplay vehicle that are shown, from a printed tree, whose name holds `wheelSet`.
    static long ShownWheels(const ProgramRun& run, const std::string& wheelSet) {
        return std::count_if(run.lines.begin(), run.lines.end(), [&](const std::string& line) {
            return line.starts_with("tree ") && line.find(wheelSet + " (Clone)") != std::string::npos &&
                   line.find("(inactive)") == std::string::npos;
        });
    }
    TempDir _dir;
};

TEST_F(GarageProgramTest, APurchaseAVideoUnlockAndVideoCoinsAreStoredWornAfterClosingAndKeptAfterARestart) {
    const std::string g = kGarage;
    std::vector<std::string> lines = {
        "press /GameplayUI/HUD/TopBar/Garage", "print active " + g, "print field @Garage currentVehicleStoreIndex",
        // Colour 3 of the police car costs 200 of the 1000 coins of a fresh install.
        "press " + g + "/Shop/Items/Item3", "press " + g + "/BuyWithCoins", "print pref Coins",
        "print text /GameplayUI/CurrencyCounter/Cash", "print pref currentVehicleColorNo_1",
        "print active " + g + "/ItemBought",
        // The back key closes the popup first, and only the popup.
        "key Escape 0.1", "print active " + g + "/ItemBought", "print active " + g,
        // Wheel set 1 by a video: the stand-in shows it for 3 s and pays.
        "press " + g + "/Shop/Tabs/Tires", "press " + g + "/Shop/Items/Item1", "press " + g + "/UnlockByVideo",
        "wait 5", "print pref currentVehicleTiresNo_1", "print pref Coins", "print active " + g + "/ItemReward",
        "press " + g + "/ItemReward/Panel/Ok",
        // 500 coins for another video.
        "press " + g + "/FreeCoins", "wait 5", "print pref Coins", "print active " + g + "/CashReward",
        "press " + g + "/CashReward/Panel/Ok"};
    // Paging: twice left reaches the Truck and stops there; nine times right reaches the Taxi and stops there.
    lines.insert(lines.end(), 2, "press " + g + "/Previous");
    lines.push_back("print field @Garage currentVehicleStoreIndex");
    lines.insert(lines.end(), 9, "press " + g + "/Next");
    lines.insert(lines.end(), {"print field @Garage currentVehicleStoreIndex",
                               "print field @Garage currentShopTypeIndex", "key Escape 0.1", "print active " + g,
                               "print active /GameplayUI/HUD", "print tree \"/PoliceCar (Clone)\""});
    std::string script;
    for (const std::string& line : lines) script += line + "\n";

    const ProgramRun first = Play(script);
    EXPECT_EQ(first.exitCode, 0);
    const std::vector<std::string> expected = {"active " + g + " true",
                                               "field @Garage currentVehicleStoreIndex 1",
                                               "pref Coins 800",
                                               "text /GameplayUI/CurrencyCounter/Cash 800",
                                               "pref currentVehicleColorNo_1 3",
                                               "active " + g + "/ItemBought true",
                                               "active " + g + "/ItemBought false",
                                               "active " + g + " true",
                                               "pref currentVehicleTiresNo_1 1",
                                               "pref Coins 800",
                                               "active " + g + "/ItemReward true",
                                               "pref Coins 1300",
                                               "active " + g + "/CashReward true",
                                               "field @Garage currentVehicleStoreIndex 0",
                                               "field @Garage currentVehicleStoreIndex 8",
                                               "field @Garage currentShopTypeIndex 0",
                                               "active " + g + " false",
                                               "active /GameplayUI/HUD true"};
    EXPECT_EQ(Answers(first), expected);
    EXPECT_EQ(ShownWheels(first, "PoliceWheelSport"), 4);  // the unlocked set is on the gameplay car
    EXPECT_EQ(ShownWheels(first, "PoliceWheelSteel"), 0);

    const ProgramRun second = Play(
        "print pref Coins\nprint pref currentVehicleColorNo_1\nprint pref currentVehicleTiresNo_1\n"
        "print tree \"/PoliceCar (Clone)\"\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_EQ(Answers(second), (std::vector<std::string>{"pref Coins 1300", "pref currentVehicleColorNo_1 3",
                                                         "pref currentVehicleTiresNo_1 1"}));
    EXPECT_EQ(ShownWheels(second, "PoliceWheelSport"), 4);
}

// A level that drives a vehicle of its own opens the garage on that vehicle's store, and a colour (item 3, 200
// coins) and a wheel set (item 1, 500 coins) bought there are stored under its id and worn by it in the level.
struct OwnStore {
    int level;
    const char* vehicle;
    int store;
    const char* boughtWheels;
    const char* firstWheels;
};
void PrintTo(const OwnStore& c, std::ostream* out) { *out << c.vehicle << " in level " << c.level; }

class GarageOwnStoreProgramTest : public GarageProgramTest, public ::testing::WithParamInterface<OwnStore> {};

TEST_P(GarageOwnStoreProgramTest, OpensOnTheLevelsVehicleAndItsBoughtLookIsWornThere) {
    const OwnStore& c = GetParam();
    const std::string g = kGarage, id = std::to_string(c.store);
    const std::vector<std::string> lines = {"press /GameplayUI/HUD/TopBar/Garage",
                                            "print field @Garage currentVehicleStoreIndex",
                                            "press " + g + "/Shop/Items/Item3",
                                            "press " + g + "/BuyWithCoins",
                                            "key Escape 0.1",
                                            "press " + g + "/Shop/Tabs/Tires",
                                            "press " + g + "/Shop/Items/Item1",
                                            "press " + g + "/BuyWithCoins",
                                            "key Escape 0.1",
                                            "key Escape 0.1",
                                            "print active " + g,
                                            "print pref Coins",
                                            "print pref currentVehicleColorNo_" + id,
                                            "print pref currentVehicleTiresNo_" + id,
                                            "print tree \"/" + std::string(c.vehicle) + " (Clone)\""};
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    const ProgramRun run = Play(script, c.level);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(Answers(run),
              (std::vector<std::string>{"field @Garage currentVehicleStoreIndex " + id, "active " + g + " false",
                                        "pref Coins 300", "pref currentVehicleColorNo_" + id + " 3",
                                        "pref currentVehicleTiresNo_" + id + " 1"}));
    EXPECT_EQ(ShownWheels(run, c.boughtWheels), 4);
    EXPECT_EQ(ShownWheels(run, c.firstWheels), 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, GarageOwnStoreProgramTest,
                         ::testing::Values(OwnStore{8, "AirportCart", 7, "CartWheelSport", "CartWheelSteel"},
                                           OwnStore{9, "Hilux", 2, "HiluxWheelOffroad", "HiluxWheelSteel"}),
                         [](const auto& test) { return std::string(test.param.vehicle); });

}  // namespace
}  // namespace dd
