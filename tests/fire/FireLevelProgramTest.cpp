// Level 6 played through the real program, headless, with inputs only (its drive in tests/level/LevelRoutes.h): the
// fire truck drives into the old quarter's stand, the HUD swaps the driving controls for the joystick, the cannon
// aims itself at the first fire and puts it out, the joystick swings the jet onto the second, and with both out the
// level is complete and the driving controls come back.
#include <gtest/gtest.h>

#include <string>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kHud = "/GameplayUI/HUD/";

TEST(FireLevelProgramTest, TheFireTruckPutsOutBothFiresOfTheOldQuarterAndTheLevelIsComplete) {
    const LevelRoute* route = RouteOf(6);
    ASSERT_NE(route, nullptr);
    const std::string drive = route->keys;
    const size_t atStand = drive.find("axis");  // the stand reached, the first fire out, the joystick untouched
    ASSERT_NE(atStand, std::string::npos);
    TempDir dir;
    // No app-open ad: it would cover the game 5 s after start and stop game time while it shows.
    WriteFile(dir.Path(), "data/sdk-settings.json", R"({"direct": {"fill": {"appOpen": 0}}})");
    const std::string fires =
        "print field \"/Level6 (Clone)/Fires/Fire0:FirePoint\" fireHealth\n"
        "print field \"/Level6 (Clone)/Fires/Fire1:FirePoint\" fireHealth\n";
    const std::string script = std::string(kLevelStarted) + drive.substr(0, atStand) +
                               "print field @FireFighter startFighting\nprint active " + kHud +
                               "LifterJoystick\nprint active " + kHud + "Steering\n" + fires + drive.substr(atStand) +
                               fires + "print active " + kHud + "LifterJoystick\nprint pref currentLevel\n";
    const auto file = WriteFile(dir.Path(), "play.script", script);
    const ProgramRun run = RunProgram(
        {"--headless", "--level", "6", "--data-dir", (dir.Path() / "data").string(), "--script", file.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field @FireFighter startFighting true"));
    EXPECT_TRUE(run.Has(std::string("active ") + kHud + "LifterJoystick true"));
    EXPECT_TRUE(run.Has(std::string("active ") + kHud + "Steering false"));
    EXPECT_TRUE(run.Has("field /Level6 (Clone)/Fires/Fire1:FirePoint fireHealth 20"));  // untouched at the stand
    EXPECT_TRUE(run.Has("field /Level6 (Clone)/Fires/Fire0:FirePoint fireHealth 0"));
    EXPECT_TRUE(run.Has("field /Level6 (Clone)/Fires/Fire1:FirePoint fireHealth 0"));
    EXPECT_TRUE(run.Has(std::string("active ") + kHud + "LifterJoystick false"));
    EXPECT_TRUE(run.Has(R"(event: Progression AddProgressionEvent {"status":"Complete","progression":"Level 7"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 7"));
}

}  // namespace
}  // namespace dd
