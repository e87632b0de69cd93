// The fire levels played through the real program, headless, with inputs only (their drives in
// tests/level/LevelRoutes.h): the fire truck drives into its stand, the HUD swaps the driving controls for the
// joystick, the cannon aims itself at the first fire and puts it out while the others still burn, the joystick
// swings the jet onto the rest, the coins on the way are picked up, and with every fire out the level is complete and
// the driving controls come back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "level/LevelRoutes.h"
#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kHud = "/GameplayUI/HUD/";

struct FireLevel {
    int level;
    std::vector<std::string> fires;  // below the level's root
    std::string aimedAt;             // the fire the cannon aims itself at, out before the joystick is touched
    int health;                      // each fire's health at the start
    std::vector<std::string> coins;  // below the level's root, each picked up on the way
};

std::string FirePath(int level, const std::string& fire) {
    return "/Level" + std::to_string(level) + " (Clone)/" + fire + ":FirePoint";
}

// As the program prints a fire's health.
std::string FireField(int level, const std::string& fire) { return "field " + FirePath(level, fire) + " fireHealth"; }

TEST(FireLevelProgramTest, TheFireTruckPutsOutEveryFireOfItsLevelAndTheLevelIsComplete) {
    const FireLevel levels[] = {
        {6, {"Fires/Fire0", "Fires/Fire1"}, "Fires/Fire0", 20, {}},
        {13, {"Fires/Fire0", "Fires/Fire1", "Fires/Fire2"}, "Fires/Fire1", 30, {"Coin1", "Coin2", "Coin3"}},
        {20,
         {"FrontFires/Fire0", "FrontFires/Fire1", "BayFires/Fire2", "BayFires/Fire3"},
         "FrontFires/Fire0",
         30,
         {"Coin1", "Coin2", "Coin3", "Coin4"}},
    };
    for (const FireLevel& c : levels) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        const LevelRoute* route = RouteOf(c.level);
        ASSERT_NE(route, nullptr);
        const std::string& drive = route->keys;
        const size_t atStand = drive.find("axis");  // the stand reached, the first fire out, the joystick untouched
        ASSERT_NE(atStand, std::string::npos);
        TempDir dir;
        std::string fires;
        for (const std::string& fire : c.fires) fires += "print field \"" + FirePath(c.level, fire) + "\" fireHealth\n";
        const std::string script = std::string(kLevelStarted) + drive.substr(0, atStand) +
                                   "print field @FireFighter startFighting\nprint active " + kHud +
                                   "LifterJoystick\nprint active " + kHud + "Steering\n" + fires +
                                   drive.substr(atStand) + fires + "print active " + kHud +
                                   "LifterJoystick\nprint pref currentLevel\n";
        const std::string root = "/Level" + std::to_string(c.level) + " (Clone)/";
        std::string coins;
        for (const std::string& coin : c.coins) coins += "print active \"" + root + coin + "\"\n";
        const ProgramRun run = PlayLevel(dir.Path(), c.level, script + coins);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.Has("field @FireFighter startFighting true"));
        EXPECT_TRUE(run.Has(std::string("active ") + kHud + "LifterJoystick true"));
        EXPECT_TRUE(run.Has(std::string("active ") + kHud + "Steering false"));
        for (const std::string& fire : c.fires) {
            if (fire != c.aimedAt) {  // untouched at the stand
                EXPECT_TRUE(run.Has(FireField(c.level, fire) + " " + std::to_string(c.health))) << fire;
            }
            EXPECT_TRUE(run.Has(FireField(c.level, fire) + " 0")) << fire;
        }
        EXPECT_TRUE(run.Has(std::string("active ") + kHud + "LifterJoystick false"));
        const std::string shown = std::to_string(c.level + 1);
        EXPECT_TRUE(run.Has(R"(event: Progression AddProgressionEvent {"status":"Complete","progression":"Level )" +
                            shown + "\"}"));
        EXPECT_TRUE(run.Has("pref currentLevel " + shown));
        for (const std::string& coin : c.coins) EXPECT_TRUE(run.Has("active " + root + coin + " false")) << coin;
    }
}

}  // namespace
}  // namespace dd
