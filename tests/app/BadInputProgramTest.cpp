// The program against input that once crashed it or was silently taken: numbers beyond double, links
// that cannot be followed and entries that are not files in the content folder; script lines with
// numbers that are not finite or too large, text that is not UTF-8; options that are not numbers;
// a script that never ends. Each is refused with a message and the program goes on or exits non-zero.
#include <sys/stat.h>

#include <filesystem>
#include <iterator>

#include <gtest/gtest.h>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

class BadInputProgramTest : public ::testing::Test {
protected:
    BadInputProgramTest() {
        WriteFile(_content, "Scenes/MySplash.json", R"({"objects": [{"name": "Splash"}]})");
        WriteFile(_content, "Scenes/GamePlay.json", R"({"objects": [{"name": "World"}]})");
    }
    TempDir _dir;
    const std::filesystem::path _content = _dir.Path() / "content";
};

TEST_F(BadInputProgramTest, TheCheckReportsEntriesItCannotReadAndNumbersBeyondRange) {
    namespace fs = std::filesystem;
    WriteFile(_content, "Props/Huge.json", R"({"name": "Huge", "position": [1e400, 0, 0]})");
    fs::create_symlink("Loop2.json", _content / "Props/Loop1.json");
    fs::create_symlink("Loop1.json", _content / "Props/Loop2.json");
    fs::create_symlink("Nowhere.json", _content / "Props/Dangling.json");
    ASSERT_EQ(mkfifo((_content / "Props/Pipe.json").c_str(), 0600), 0);  // reading it would wait forever
    const ProgramRun run = RunProgram({"--validate-content", "--content", _content.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.HasPrefix("log: content: Props/Huge.json: not valid JSON: "));
    EXPECT_TRUE(run.HasPrefix("log: content: Props/Loop1.json: cannot be read ("));
    EXPECT_TRUE(run.HasPrefix("log: content: Props/Loop2.json: cannot be read ("));
    EXPECT_TRUE(run.HasPrefix("log: content: Props/Dangling.json: cannot be read ("));
    EXPECT_TRUE(run.Has("log: content: Props/Pipe.json: not a regular file"));
    EXPECT_TRUE(run.HasPrefix("validate: 3 files, "));
}

TEST_F(BadInputProgramTest, TheGamePlaysOnWithContentItCannotRead) {
    WriteFile(_content, "Scenes/MySplash.json",
              R"({"objects": [{"name": "Splash"}, {"prefab": "Props/Huge"}, {"prefab": "Props/Loop"},
                  {"name": "Wide", "layer": 4294967296, "position": [1e39, 0, 0]}]})");
    WriteFile(_content, "Props/Huge.json", R"({"name": "Huge", "position": [1e400, 0, 0]})");
    std::filesystem::create_symlink("Loop.json", _content / "Props/Loop.json");
    const ProgramRun run =
        PlayScript(_dir.Path(), "print scene\nprint field /Wide:Transform localPosition\n", {.content = _content});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(
        run.HasPrefix("log: content: Scenes/MySplash.json at /objects/1/prefab: Props/Huge.json: not valid JSON: "));
    EXPECT_TRUE(run.HasPrefix("log: content: Scenes/MySplash.json at /objects/2/prefab: refused resource path"));
    EXPECT_TRUE(run.Has("log: content: Scenes/MySplash.json at /objects/3/layer: the integer does not fit in 32 bits"));
    EXPECT_TRUE(run.Has("log: content: Scenes/MySplash.json at /objects/3/position: the number is too large"));
    EXPECT_TRUE(run.Has("scene 0 MySplash"));
    EXPECT_TRUE(run.Has("field /Wide:Transform localPosition [0.0,0.0,0.0]"));
}

TEST_F(BadInputProgramTest, ScriptValuesThatAreNotFiniteOrTooLargeOrNotTextAreBadLines) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string lines[] = {
        "wait nan",
        "wait inf",
        "wait 1e300",
        "wait -1",
        "wait 86401",
        "frames nan",
        "frames 1e300",
        "frames -inf",
        "key W nan",
        "key W inf",
        "key W 1e300",
        "hold /Splash nan",
        "hold /Splash 1e300",
        "sdk seed \xff\xfe",
        "set /Splash:Transform localPosition [1e400, 0, 0]",
        "set /Splash:Transform localPosition " + deep,  // copying so deep a value once overflowed the stack
    };
    std::string script;
    for (const std::string& line : lines) script += line + "\n";
    const int count = static_cast<int>(std::size(lines));
    script += "print scene\n";
    const ProgramRun run = PlayScript(_dir.Path(), script, {.content = _content});
    EXPECT_EQ(run.exitCode, 1);
    for (int line = 1; line <= count; ++line)
        EXPECT_TRUE(run.HasPrefix("error: line " + std::to_string(line) + ": ")) << lines[line - 1].substr(0, 60);
    EXPECT_TRUE(run.Has("error: line 14: the line is not valid UTF-8 text"));
    EXPECT_TRUE(run.Has("scene 0 MySplash"));  // the script went on
}

TEST_F(BadInputProgramTest, OptionsThatAreNotFiniteAndScriptsThatNeverEndAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        bool printsError;  // an "error: " line on standard output (option errors go to standard error)
    };
    const Case cases[] = {
        {{"--fixed-dt", "nan"}, false},    {{"--fixed-dt", "inf"}, false},    {{"--max-seconds", "nan"}, false},
        {{"--max-seconds", "inf"}, false}, {{"--script", "/dev/zero"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        std::vector<std::string> arguments = {"--headless", "--data-dir", (_dir.Path() / "data").string(), "--content",
                                              _content.string()};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const ProgramRun run = RunProgram(arguments);
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.exitCode, -1);  // an exit, not a crash
        if (c.printsError) {
            EXPECT_TRUE(run.HasPrefix("error: cannot read script /dev/zero: "));
        }
    }
}

}  // namespace
}  // namespace dd
