// The dutydrive program end to end: scripts against the shipped content, the content check, and a
// start-up with a damaged preferences file.
#include <gtest/gtest.h>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// A content folder of two small scenes, so these tests do not change with the shipped game.
class ProgramTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::string& script) {
        const auto content = _dir.Path() / "fixture";
        WriteFile(content, "Scenes/MySplash.json", R"x({"objects": [{"name": "Splash"}, {"name": "Crate (Clone)"}]})x");
        WriteFile(content, "Scenes/GamePlay.json", R"({"objects": [{"name": "World"}]})");
        return PlayScript(_dir.Path(), script, content);
    }
    TempDir _dir;
};

TEST_F(ProgramTest, ScriptAnswersQueriesAndChangesTheScene) {
    const ProgramRun run = Play(
        "print scene\n"
        "wait 0.5   # half a second\n"
        "print active /Splash\n"
        "call /Splash SetActive false\n"
        "print active /Splash\n"
        "set /Splash:Transform localPosition [1, 2, 3]\n"
        "print field /Splash:Transform localPosition\n"
        "print pref Coins\n"
        "call \"/Crate (Clone)\" SetActive false\n"
        "print active \"/Crate (Clone)\"\n"
        "print tree\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("scene 0 MySplash"));
    EXPECT_TRUE(run.Has("active /Splash true"));
    EXPECT_TRUE(run.Has("active /Splash false"));
    EXPECT_TRUE(run.Has("field /Splash:Transform localPosition [1.0,2.0,3.0]"));
    EXPECT_TRUE(run.Has("pref Coins absent"));
    EXPECT_TRUE(run.Has("active /Crate (Clone) false"));  // a quoted path may hold spaces
    EXPECT_TRUE(run.Has("tree Splash (inactive)"));
}

TEST_F(ProgramTest, BadLinesAreReportedTheScriptGoesOnAndTheExitStatusFails) {
    const ProgramRun run = Play(
        "jump 3\n"
        "call @NoSuchType Go\n"
        "call /Nowhere SetActive true\n"
        "call /Splash NoSuchMethod\n"
        "call /Splash SetActive\n"
        "print field /Splash:Transform noSuchField\n"
        "wait soon\n"
        "print scene\n"
        "quit\n"
        "print scene\n");
    EXPECT_EQ(run.exitCode, 1);
    for (int line = 1; line <= 7; ++line) EXPECT_TRUE(run.HasPrefix("error: line " + std::to_string(line) + ": "));
    EXPECT_FALSE(run.HasPrefix("error: line 8"));
    // Lines after quit do not run.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "scene 0 MySplash"), 1);
}

TEST_F(ProgramTest, ShippedContentValidates) {
    const ProgramRun run = RunProgram({"--validate-content", "--content", DD_SOURCE_CONTENT});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.HasPrefix("validate: "));
}

TEST_F(ProgramTest, ValidationNamesTheFileAndLocationOfEachProblem) {
    const auto content = _dir.Path() / "content";
    WriteFile(content, "Scenes/MySplash.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    WriteFile(content, "Scenes/GamePlay.json", R"({"objects": [{"name": "B", "colour": 3}]})");
    WriteFile(content, "Props/Broken.json", R"({"name": "C", "children": [{"prefab": "Props/Missing"}]})");
    const ProgramRun run = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.Has("log: content: Scenes/MySplash.json at /objects/0/components/0: unknown component type \"Nope\""));
    EXPECT_TRUE(run.Has("log: content: Scenes/GamePlay.json at /objects/0/colour: unknown key \"colour\""));
    EXPECT_TRUE(run.Has("log: content: Props/Broken.json at /children/0/prefab: Props/Missing.json: file not found"));
    // The game's own rules speak too: this folder has no levels and no garage catalogue.
    EXPECT_TRUE(run.Has("log: content: Levels/Level0 is missing"));
    EXPECT_TRUE(run.Has("log: content: Garage/Inventory: missing"));
    EXPECT_TRUE(run.Has("validate: 3 files, 5 problems"));
}

TEST_F(ProgramTest, DamagedPreferencesAreMovedAsideAndTheGameStarts) {
    WriteFile(_dir.Path(), "data/prefs.db", "this is not a database, it is a sandwich");
    const ProgramRun run = Play("print scene\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.HasPrefix("log: Prefs store "));
    EXPECT_TRUE(run.Has("scene 0 MySplash"));
}

}  // namespace
}  // namespace dd
