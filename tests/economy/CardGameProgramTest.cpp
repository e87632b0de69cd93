// The card reward game end to end on the shipped content, headless, through button presses: level 1 completed, one
// card turned for free, a second turned by the stand-in's rewarded video, NEXT and COLLECT; what the two cards gave
// is in the store when the program starts again.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kRow = "/GameplayUI/LevelComplete/CardsGame";
constexpr std::array<int, 6> kCashRewards = {25, 50, 75, 100, 125, 150};

struct Drawn {
    std::string type;
    int vehicle = -1;
    int index = -1;
};

// A card's reward as the run printed it ("field PATH:Card FIELD VALUE" lines, before the turn).
Drawn Reward(const ProgramRun& run, int card) {
    const std::string target = std::string(kRow) + "/Cards/Card" + std::to_string(card) + ":Card";
    Drawn out;
    for (const std::string& line : run.lines) {
        for (const char* field : {"rewardType", "vehicleIndex", "index"}) {
            const std::string prefix = "field " + target + " " + field + " ";
            if (!line.starts_with(prefix)) continue;
            const nlohmann::json value = nlohmann::json::parse(line.substr(prefix.size()));
            if (std::string(field) == "rewardType") out.type = value.get<std::string>();
            else (std::string(field) == "index" ? out.index : out.vehicle) = value.get<int>();
        }
    }
    return out;
}

std::string PrintReward(int card) {
    const std::string target = std::string(kRow) + "/Cards/Card" + std::to_string(card) + ":Card";
    return "print field " + target + " rewardType\nprint field " + target + " vehicleIndex\nprint field " + target +
           " index\n";
}

// The stored key an item card unlocks.
std::string UnlockKey(const Drawn& d) {
    return std::string(d.type == "Colors" ? "currentVehicleColorNo_" : "currentVehicleTiresNo_") +
           std::to_string(d.vehicle) + "_" + std::to_string(d.index);
}

TEST(CardGameProgramTest, AFreeCardAndAVideoCardPayIntoTheStoreAfterNextAndCollect) {
    TempDir dir;
    const std::string row = kRow;
    const std::string script =
        "wait 4.5\nkey W 10\nwait 4\n" + PrintReward(0) + PrintReward(1) + "print active " + row + "/Next\n" +
        "press " + row + "/Cards/Card0\nwait 1.9\n" + "print active " + row + "/Next\nwait 0.3\nprint active " + row +
        "/Next\n" + "print active " + row + "/Cards/Card1/Video\n" + "press " + row + "/Cards/Card1\nwait 8\n" +
        "print active " + row + "/Cards/Card1/Face\n" + "print active " + row + "/Cards/Card2/Face\n" + "press " + row +
        "/Next\n" + "press /GameplayUI/LevelComplete/Container/Collect\nwait 3\nprint pref Coins\n";
    const ProgramRun run = PlayScript(dir.Path(), script, {.sdkSettings = kNoAppOpenNoExperiment});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active " + row + "/Next false"));  // before the tap, and 1.9 s after it
    EXPECT_TRUE(run.Has("active " + row + "/Next true"));
    EXPECT_TRUE(run.Has("active " + row + "/Cards/Card1/Video true"));
    EXPECT_TRUE(run.HasPrefix("event: MediatedAds ShowRewardedAd"));
    EXPECT_TRUE(run.Has("active " + row + "/Cards/Card1/Face true"));   // turned by the video
    EXPECT_TRUE(run.Has("active " + row + "/Cards/Card2/Face false"));  // not tapped

    int coins = 1000 + 500;  // a fresh install and level 1's cash reward
    std::string prefs;
    std::vector<std::string> unlocked;
    for (int card : {0, 1}) {
        const Drawn d = Reward(run, card);
        SCOPED_TRACE("card " + std::to_string(card) + ": " + d.type + " " + std::to_string(d.index));
        if (d.type == "Cash") {
            ASSERT_GE(d.index, 0);
            ASSERT_LT(d.index, 6);
            coins += kCashRewards[d.index];
        } else {
            ASSERT_TRUE(d.type == "Colors" || d.type == "Tires");
            unlocked.push_back(UnlockKey(d));
            prefs += "print pref " + unlocked.back() + "\n";
        }
    }
    EXPECT_TRUE(run.Has("pref Coins " + std::to_string(coins)));

    // The next start reads what the cards gave.
    const ProgramRun again = PlayScript(dir.Path(), "wait 1\nprint pref Coins\n" + prefs);
    EXPECT_TRUE(again.Has("pref Coins " + std::to_string(coins)));
    for (const std::string& key : unlocked) EXPECT_TRUE(again.Has("pref " + key + " 1")) << key;
}

}  // namespace
}  // namespace dd
