// Crane levels played through the real program, headless, with inputs only. Level 5: the crane drives along the
// quay to the stand, the lifter joystick swings and telescopes the boom over the container, the action button lifts
// it, the joystick swings it over the drop zone, the action button sets it down, and the level is complete. Level 19:
// a load held over the other load's zone is not set down there.
#include <gtest/gtest.h>

#include <string>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kCrane = "\"/Crane (Clone)";
constexpr const char* kHud = "/GameplayUI/HUD/";

TEST(CraneLevelProgramTest, TheCraneLiftsTheContainerAtTheQuayAndSetsItDownInTheDropZone) {
    TempDir dir;
    const std::string script = std::string(
                                   // Loading, then nine seconds at full throttle east along the quay to the stand.
                                   "wait 4.5\nkey W 9\nwait 1.5\n"
                                   "print field @CraneControls startLifting\n"
                                   "print active ") +
                               kHud + "LifterJoystick\nprint active " + kHud +
                               "Steering\n"
                               // Swing the boom south-west over the container and run it out most of the way.
                               "axis Horizontal -1\nwait 1.54\naxis Horizontal 0\n"
                               "axis Vertical 1\nwait 1.1\naxis Vertical 0\nwait 0.2\n"
                               "print field @CraneControls canLift\n"
                               "press " +
                               kHud +
                               "Action\nwait 10\n"
                               "print field @CraneControls hasLifted\n"
                               "print field @CraneControls objectToLift\n"
                               // Swing the load south-east over the drop zone, run the boom out, set it down.
                               "axis Horizontal -1\nwait 0.68\naxis Horizontal 0\n"
                               "axis Vertical 1\nwait 1.3\naxis Vertical 0\nwait 0.2\n"
                               "press " +
                               kHud +
                               "Action\nwait 10\n"
                               "print field \"/Level5 (Clone)/DropZone/Container:Transform\" localPosition\n"
                               "print active " +
                               kHud + "LifterJoystick\nprint pref currentLevel\n";
    const ProgramRun run = PlayLevel(dir.Path(), 5, script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field @CraneControls startLifting true"));
    EXPECT_TRUE(run.Has(std::string("active ") + kHud + "LifterJoystick true"));
    EXPECT_TRUE(run.Has(std::string("active ") + kHud + "Steering false"));
    EXPECT_TRUE(run.Has("field @CraneControls canLift true"));
    EXPECT_TRUE(run.Has("field @CraneControls hasLifted true"));
    EXPECT_TRUE(run.Has(std::string("field @CraneControls objectToLift ") + kCrane +
                        "/TurntableBase/Turntable/Boom/Tip/HookHead/Block/Container\""));
    EXPECT_TRUE(run.Has("field /Level5 (Clone)/DropZone/Container:Transform localPosition [0.0,0.0,0.0]"));
    EXPECT_TRUE(run.Has(std::string("active ") + kHud + "LifterJoystick false"));
    EXPECT_TRUE(run.Has(R"(event: Progression AddProgressionEvent {"status":"Complete","progression":"Level 6"})"));
    EXPECT_TRUE(run.Has("pref currentLevel 6"));
}

// Level 19: the blue container lifted and swung over the green zone, which is for the green one: the detector stays
// red and LIFT leaves it on the hook; swung back and over its own zone, it is set down there.
TEST(CraneLevelProgramTest, ALoadHeldOverAnotherLoadsZoneIsNotSetDownThere) {
    TempDir dir;
    const std::string overGreen =
        "axis Horizontal -1\nwait 0.85\naxis Horizontal 0\naxis Vertical 1\nwait 1.63\n"
        "axis Vertical 0\nwait 0.2\n";
    const std::string back =
        "axis Vertical -1\nwait 1.63\naxis Vertical 0\naxis Horizontal 1\nwait 0.85\n"
        "axis Horizontal 0\nwait 0.2\n";
    const std::string script =
        "wait 4.5\nkey W 16\nwait 1.5\n"
        "axis Horizontal 1\nwait 0.58\naxis Horizontal 0\naxis Vertical 1\nwait 3.65\naxis Vertical 0\nwait 0.2\n"
        "press " +
        std::string(kHud) + "Action\nwait 10\n" + overGreen +
        "print field @CraneControls canLift\n"
        "press " +
        kHud +
        "Action\nwait 8\n"
        "print field @CraneControls hasLifted\nprint field @CraneControls objectToLift\n" +
        back +
        "axis Horizontal 1\nwait 1.08\naxis Horizontal 0\naxis Vertical 1\nwait 3.44\naxis Vertical 0\nwait 0.2\n"
        "print field @CraneControls canLift\n"
        "press " +
        kHud +
        "Action\nwait 10\n"
        "print field \"/Level19 (Clone)/BlueZone/BlueContainer:Transform\" localPosition\n";
    const ProgramRun run = PlayLevel(dir.Path(), 19, script);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("field @CraneControls canLift false"));
    EXPECT_TRUE(run.Has("field @CraneControls hasLifted true"));
    EXPECT_TRUE(run.Has(std::string("field @CraneControls objectToLift ") + kCrane +
                        "/TurntableBase/Turntable/Boom/Tip/HookHead/Block/BlueContainer\""));
    EXPECT_TRUE(run.Has("field @CraneControls canLift true"));
    EXPECT_TRUE(run.Has("field /Level19 (Clone)/BlueZone/BlueContainer:Transform localPosition [0.0,0.0,0.0]"));
}

}  // namespace
}  // namespace dd
