// Level 14 played through the real program, headless, with keys only: the police car follows the escort
// checkpoints to the depot, the level switches to the truck waiting there, and the truck is backed into its bay,
// which counts only when it covers all four of the bay's markers. Completing it stores 15, at which the rate-us
// prompt is due.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kBay = "/Level14 (Clone)/Bay:Parking";
constexpr const char* kRateUs = "/GameplayUI/LevelComplete/RateUs/Panel";

class EscortLevelProgramTest : public ::testing::Test {
protected:
    // The drive, then the bay's markers, the control of each vehicle and, a while after the end, the popups.
    ProgramRun Play(const std::string& keys) {
        const std::string script = std::string(kLevelStarted) + keys + "print field \"" + kBay +
                                   "\" isTriggered\n"
                                   "print field \"/PoliceCar (Clone):CarController\" canControl\n"
                                   "print field \"/Truck (Clone):CarController\" canControl\n"
                                   "wait 8\nprint active " +
                                   kRateUs + "\nprint pref currentLevel\n";
        return PlayLevel(_dir.Path(), 14, script);
    }

    TempDir _dir;
};

TEST_F(EscortLevelProgramTest, TheEscortEndsAtTheDepotAndTheTruckBackedIntoItsBayCompletesTheLevel) {
    ASSERT_NE(RouteOf(14), nullptr);
    const ProgramRun run = Play(RouteOf(14)->keys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has(std::string("field ") + kBay + " isTriggered [true,true,true,true]"));
    EXPECT_TRUE(run.Has("field /PoliceCar (Clone):CarController canControl false")) << "its engine was killed";
    EXPECT_TRUE(run.Has(R"(event: Analytics LogEvent {"name":"CompleteLevel_15"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 15"));
    EXPECT_TRUE(run.Has(std::string("active ") + kRateUs + " true")) << "due at the stored 15";
}

TEST_F(EscortLevelProgramTest, ATruckBackedShortOfTheBayIsNotParked) {
    ASSERT_NE(RouteOf(14), nullptr);
    std::string keys = RouteOf(14)->keys;
    const std::string reverse = "key S 14.2\n";
    ASSERT_NE(keys.find(reverse), std::string::npos);
    keys.replace(keys.find(reverse), reverse.size(), "key S 13.2\n");  // stops a metre or so short
    const ProgramRun run = Play(keys);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.Has(std::string("field ") + kBay + " isTriggered [true,true,true,true]"));
    EXPECT_TRUE(run.Has("field /Truck (Clone):CarController canControl true")) << "the truck was driven";
    EXPECT_FALSE(run.HasPrefix(R"(event: Analytics LogEvent {"name":"CompleteLevel_15")"));
    EXPECT_TRUE(run.Has("pref currentLevel 14"));
}

}  // namespace
}  // namespace dd
