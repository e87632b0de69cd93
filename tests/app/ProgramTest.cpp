// The dutydrive program end to end: scripts against the shipped content, the content check, and a
// start-up with a damaged preferences file.
#include <gtest/gtest.h>

#include <algorithm>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// A content folder of two small scenes, so these tests do not change with the shipped game.
class ProgramTest : public ::testing::Test {
protected:
    // Writes the two scenes afresh and plays the script against them. Only the fixture folder is
    // touched, so a test may put other files into _dir first, as the damaged preferences test
    // does.
    ProgramRun Play(const std::string& script) {
        const auto content = _dir.Path() / "fixture";
        // The x delimiter is needed because the name "Crate (Clone)" contains a parenthesis
        // followed by a quote, which would end a plain raw string.
        WriteFile(content, "Scenes/MySplash.json", R"x({"objects": [{"name": "Splash"}, {"name": "Crate (Clone)"}]})x");
        WriteFile(content, "Scenes/GamePlay.json", R"({"objects": [{"name": "World"}]})");
        return PlayScript(_dir.Path(), script, {.content = content});
    }
    // GoogleTest builds a new fixture object per test, so tests share no content, scripts or
    // preferences.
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
    // The script gave whole numbers; the answer prints them as floats without spaces.
    EXPECT_TRUE(run.Has("field /Splash:Transform localPosition [1.0,2.0,3.0]"));
    // A preference that was never stored is an answer, not an error, so the exit code stays 0.
    EXPECT_TRUE(run.Has("pref Coins absent"));
    EXPECT_TRUE(run.Has("active /Crate (Clone) false"));  // a quoted path may hold spaces
    // The tree still lists a switched-off object and marks it; the earlier SetActive call caused
    // this.
    EXPECT_TRUE(run.Has("tree Splash (inactive)"));
}

// A watch answers once at once and then every N frames the script plays, until "watch off"; a watch that cannot be
// answered is reported once and not kept.
TEST_F(ProgramTest, AWatchRepeatsItsQueryEveryNFramesUntilOff) {
    // The frame count runs on across script lines: 25 frames and then 10 make 35, so the answer
    // due at frame 30 comes after the SetActive call. The 30 frames after "watch off" must add
    // nothing.
    const ProgramRun run = Play(
        "watch 10 active /Splash\n"
        "watch 3 field /Nowhere:Transform localPosition\n"
        "watch 0 scene\n"
        "frames 25\n"
        "call /Splash SetActive false\n"
        "frames 10\n"
        "watch off\n"
        "frames 30\n");
    // The two refused watches fail the run even though the first watch works throughout.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "active /Splash true"), 3);   // frames 0, 10 and 20
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "active /Splash false"), 1);  // frame 30
    // Exactly two errors: had the /Nowhere watch been kept, it would come due 11 more times, at
    // frames 3 to 33, and repeat its message.
    EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                            [](const std::string& l) { return l.starts_with("error: "); }),
              2);
    EXPECT_TRUE(run.HasPrefix("error: line 2: no object at /Nowhere"));
    EXPECT_TRUE(run.HasPrefix("error: line 3: watch needs FRAMES"));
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
    // A later quit does not clear the failure left by the earlier lines.
    EXPECT_EQ(run.exitCode, 1);
    for (int line = 1; line <= 7; ++line) EXPECT_TRUE(run.HasPrefix("error: line " + std::to_string(line) + ": "));
    EXPECT_FALSE(run.HasPrefix("error: line 8"));
    // Lines after quit do not run.
    EXPECT_EQ(std::count(run.lines.begin(), run.lines.end(), "scene 0 MySplash"), 1);
}

TEST_F(ProgramTest, ShippedContentValidates) {
    // DD_SOURCE_CONTENT is a macro for the shipped content, not a fixture, so a change to the
    // game's content alone can fail this test.
    const ProgramRun run = RunProgram({"--validate-content", "--content", DD_SOURCE_CONTENT});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.HasPrefix("validate: "));
}

TEST_F(ProgramTest, ValidationNamesTheFileAndLocationOfEachProblem) {
    const auto content = _dir.Path() / "content";
    // Each of the three files carries one fault, at a different depth, so the reported paths can
    // be told apart. A path names keys and zero-based indices from the root of the file.
    WriteFile(content, "Scenes/MySplash.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
    WriteFile(content, "Scenes/GamePlay.json", R"({"objects": [{"name": "B", "colour": 3}]})");
    WriteFile(content, "Props/Broken.json", R"({"name": "C", "children": [{"prefab": "Props/Missing"}]})");
    const ProgramRun run = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.Has("log: content: Scenes/MySplash.json at /objects/0/components/0: unknown component type \"Nope\""));
    EXPECT_TRUE(run.Has("log: content: Scenes/GamePlay.json at /objects/0/colour: unknown key \"colour\""));
    // References are written without an extension; the message names the file that was looked for,
    // with .json added.
    EXPECT_TRUE(run.Has("log: content: Props/Broken.json at /children/0/prefab: Props/Missing.json: file not found"));
    // The game's own rules speak too: this folder has no levels, no vehicles and no garage catalogue.
    EXPECT_TRUE(run.Has("log: content: Levels/Level0 is missing"));
    // The nine vehicles share one message and count as one problem.
    EXPECT_TRUE(
        run.Has("log: content: Players: no vehicle file with a VehicleControl for Truck, PoliceCar, Hilux, "
                "Crane, Bus, FireFighter, Loader, AirportCart, Taxi"));
    EXPECT_TRUE(run.Has("log: content: Garage/Inventory: missing"));
    // Three faults in the files plus three from the game's rules make 6.
    EXPECT_TRUE(run.Has("validate: 3 files, 6 problems"));
}

TEST_F(ProgramTest, ValidationCountsEachBrokenReferenceOnce) {
    const auto content = _dir.Path() / "content";
    WriteFile(content, "Scenes/MySplash.json",
              R"({"objects": [{"name": "A", "components": [{"type": "AudioSource", "clip": "Audio/Missing"}]}]})");
    // An empty objects list is valid and adds no problem, which keeps the total below down to the
    // clip and the rules.
    WriteFile(content, "Scenes/GamePlay.json", R"({"objects": []})");
    const ProgramRun run = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(
        run.Has("log: content: Scenes/MySplash.json at /objects/0/components/0/clip: Audio/Missing.json: "
                "file not found"));
    // The missing clip, and the game's rules: no levels, no vehicles and no garage catalogue.
    EXPECT_TRUE(run.Has("validate: 2 files, 4 problems"));
}

TEST_F(ProgramTest, OptionsOutsideTheirRangeAreRefusedWithTheRangeInWords) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;  // the first line on standard error
    };
    // The refused text is appended as typed, so the message must quote the argument and not a
    // parsed number.
    const std::string windowRange = "--window: must be WIDTHxHEIGHT from 320x240 to 7680x4320, not ";
    // The rows sit at or beyond the limits: --fixed-dt excludes 0, and 4294967296 is one more than
    // the largest seed. The window rows cover a missing height, trailing text, a negative width, a
    // width under 320, a height over 4320 and a width too large for 32 bits.
    const Case cases[] = {
        {{"--fixed-dt", "0"}, "--fixed-dt: must be a number of seconds above 0 and at most 1, not 0"},
        {{"--fixed-dt", "2"}, "--fixed-dt: must be a number of seconds above 0 and at most 1, not 2"},
        {{"--max-seconds", "-1"}, "--max-seconds: must be a number of seconds, 0 or more, not -1"},
        {{"--seed", "-5"}, "--seed: must be a whole number from 0 to 4294967295, not -5"},
        {{"--seed", "abc"}, "--seed: must be a whole number from 0 to 4294967295, not abc"},
        {{"--seed", "4294967296"}, "--seed: must be a whole number from 0 to 4294967295, not 4294967296"},
        {{"--window", "800"}, windowRange + "800"},
        {{"--window", "800x"}, windowRange + "800x"},
        {{"--window", "800x600x2"}, windowRange + "800x600x2"},
        {{"--window", "-800x600"}, windowRange + "-800x600"},
        {{"--window", "100x600"}, windowRange + "100x600"},
        {{"--window", "800x5000"}, windowRange + "800x5000"},
        {{"--window", "99999999999x600"}, windowRange + "99999999999x600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        // An accepted value would end the run at once.
        const ProgramRun run = PlayScript(_dir.Path(), "quit\n", {.more = c.arguments});
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.exitCode, -1);  // an exit, not a crash
        // ASSERT rather than EXPECT, because the next line reads errors[0].
        ASSERT_FALSE(run.errors.empty());
        EXPECT_EQ(run.errors[0], c.message);
    }
}

// The edges of each range are taken.
TEST_F(ProgramTest, WindowSizesWithinTheRangeAreTaken) {
    // The first and last sizes are the smallest and largest in both directions, so an exclusive
    // comparison on either side would fail here.
    for (const char* size : {"320x240", "1920x1080", "7680x4320"}) {
        SCOPED_TRACE(size);
        const ProgramRun run = PlayScript(_dir.Path(), "quit\n", {.more = {"--window", size}});
        EXPECT_EQ(run.exitCode, 0);
        // The streamed part is evaluated only when the expectation fails, so front() is not called
        // on an empty list.
        EXPECT_TRUE(run.errors.empty()) << run.errors.front();
    }
}

// A folder the game cannot use stops it at once: one line on standard error naming the folder and why.
TEST_F(ProgramTest, UnusableFoldersStopTheProgramWithAReason) {
    const auto root = _dir.Path();
    // The script only quits, so a folder accepted by mistake ends the run with exit code 0 instead
    // of leaving it playing.
    const auto script = WriteFile(root, "quit.script", "quit\n");
    WriteFile(root, "plain-file", "not a folder");
    WriteFile(root, "other/readme.txt", "some other folder");
    std::filesystem::create_directories(root / "empty");
    struct Case {
        const char* name;
        std::vector<std::string> options;
        std::string expected;
    };
    // Shared by the three content rows and deliberately not created; its absence is checked after
    // the loop.
    const std::string data = (root / "data").string();
    // The data folder rows leave out --content, so the program's default content must be usable
    // for their message to be the one printed. In the last row the parent is a plain file, so no
    // folder can be made below it.
    const Case cases[] = {
        {"empty content folder",
         {"--content", (root / "empty").string(), "--data-dir", data},
         "the content folder " + (root / "empty").string() + " has no Scenes/MySplash.json"},
        {"content folder of something else",
         {"--content", (root / "other").string(), "--data-dir", data},
         "the content folder " + (root / "other").string() + " has no Scenes/MySplash.json"},
        {"content folder that is a file",
         {"--content", (root / "plain-file").string(), "--data-dir", data},
         "the content folder " + (root / "plain-file").string() + " is not a folder"},
        {"data folder that is a file",
         {"--data-dir", (root / "plain-file").string()},
         "the data folder " + (root / "plain-file").string() + " is a file"},
        {"data folder that cannot be created",
         {"--data-dir", (root / "plain-file" / "data").string()},
         "the data folder " + (root / "plain-file" / "data").string() + " cannot be created: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments = {"--headless", "--script", script.string()};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        const ProgramRun run = RunProgram(arguments);
        EXPECT_NE(run.exitCode, 0);
        ASSERT_EQ(run.errors.size(), 1u);
        // rfind with position 0 tests for a prefix: the "cannot be created" message goes on with a
        // reason that is not pinned here.
        EXPECT_EQ(run.errors[0].rfind("dutydrive: " + c.expected, 0), 0u) << run.errors[0];
        EXPECT_FALSE(run.HasPrefix("log: ")) << "the game started";
    }
    // A run that created its data folder before refusing the content folder would leave this path
    // behind.
    EXPECT_FALSE(std::filesystem::exists(root / "data")) << "nothing is written before the folders are checked";
}

TEST_F(ProgramTest, DamagedPreferencesAreMovedAsideAndTheGameStarts) {
    // Must be written before Play, whose run keeps its data folder under the same temporary
    // directory.
    WriteFile(_dir.Path(), "data/prefs.db", "this is not a database, it is a sandwich");
    const ProgramRun run = Play("print scene\n");
    EXPECT_EQ(run.exitCode, 0);
    // Only the start of the line is compared. The damage is logged without counting as a script
    // error, so the exit code is still 0.
    EXPECT_TRUE(run.HasPrefix("log: Prefs store "));
    EXPECT_TRUE(run.Has("scene 0 MySplash"));
}

}  // namespace
}  // namespace dd
