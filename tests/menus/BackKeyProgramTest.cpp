// The back key (Escape on the desktop) end to end: the dutydrive program plays level 0 headless from a fresh install
// and the script holds Escape as a player presses the phone's back button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kToLevel0 = "wait 4.5\n";  // the loading screen takes 3 s
constexpr const char* kBack = "key Escape 0.1\n";
constexpr const char* kPrintCar = "print field \"/PoliceCar (Clone):Transform\" localPosition\n";

class BackKeyProgramTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::string& script) { return PlayScript(_dir.Path(), script, {.sdkSettings = kNoAppOpen}); }
    // The police car's positions in the order the script printed them with kPrintCar.
    static std::vector<std::string> CarPositions(const ProgramRun& run) {
        std::vector<std::string> positions;
        for (const std::string& line : run.lines)
            if (line.starts_with("field /PoliceCar (Clone):Transform localPosition ")) positions.push_back(line);
        return positions;
    }
    TempDir _dir;
};

TEST_F(BackKeyProgramTest, BackOnTheHudPausesTheLevelAndHoldsTheCarAndBackAgainResumes) {
    const ProgramRun run = Play(std::string(kToLevel0) + "key W 1\n" + kBack +
                                "print active /GameplayUI/Pause\nprint active /GameplayUI/HUD\n"
                                "print field @GamePlayManager gamePauseFlag\n" +
                                kPrintCar + "key W 1\n" + kPrintCar + kBack +
                                "print active /GameplayUI/Pause\nprint active /GameplayUI/HUD\n"
                                "print field @GamePlayManager gamePauseFlag\nkey W 1\n" +
                                kPrintCar);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active /GameplayUI/Pause true"));
    EXPECT_TRUE(run.Has("active /GameplayUI/HUD false"));
    EXPECT_TRUE(run.Has("field @GamePlayManager gamePauseFlag true"));
    EXPECT_TRUE(run.Has("active /GameplayUI/Pause false"));
    EXPECT_TRUE(run.Has("active /GameplayUI/HUD true"));
    EXPECT_TRUE(run.Has("field @GamePlayManager gamePauseFlag false"));
    // Held: throttle on the paused level moves nothing; once resumed the car drives on.
    const std::vector<std::string> car = CarPositions(run);
    ASSERT_EQ(car.size(), 3u);
    EXPECT_EQ(car[0], car[1]);
    EXPECT_NE(car[1], car[2]);
}

TEST_F(BackKeyProgramTest, BackClosesTheOpenPanelOrPopupAndOnlyThatOne) {
    struct Case {
        const char* name;
        const char* open;    // script lines that open the panel or popup
        const char* closed;  // the object back closes
        const char* stays;   // "print ..." of what stays as it was, and its answer
        const char* staysAnswer;
    };
    const std::vector<Case> cases = {
        {"settings over the HUD", "press /GameplayUI/HUD/TopBar/Settings\n", "/GameplayUI/Settings",
         "print field @GamePlayManager gamePauseFlag\n", "field @GamePlayManager gamePauseFlag false"},
        {"exit over the pause popup", "key Escape 0.1\npress /GameplayUI/Pause/Panel/Exit\n", "/GameplayUI/Exit",
         "print active /GameplayUI/Pause\n", "active /GameplayUI/Pause true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string closed = c.closed;
        const ProgramRun run = Play(std::string(kToLevel0) + c.open + "frames 1\nprint active " + closed + "\n" +
                                    kBack + "print active " + closed + "\n" + c.stays);
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.Has("active " + closed + " true"));
        EXPECT_TRUE(run.Has("active " + closed + " false"));
        EXPECT_TRUE(run.Has(c.staysAnswer));
    }
}

TEST_F(BackKeyProgramTest, QuittingOnTheExitPopupEndsTheProgramWithTheProgressStored) {
    // The sound switch writes "Sound" 0; back closes the panel, back again pauses, EXIT and QUIT end the game.
    const ProgramRun first =
        Play(std::string(kToLevel0) +
             "press /GameplayUI/HUD/TopBar/Settings\npress /GameplayUI/Settings/Panel/Sound\n" + kBack + kBack +
             "press /GameplayUI/Pause/Panel/Exit\n" + "press /GameplayUI/Exit/Panel/Quit\nwait 1\nprint scene\n");
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_FALSE(first.HasPrefix("scene "));  // the script did not play on after the quit
    const ProgramRun second = Play("print pref Sound\n");
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.Has("pref Sound 0"));
}

}  // namespace
}  // namespace dd
