// The shipped game on a copy of its content whose sound controller lost its music source: the content check
// names it, and the game plays on (the level starts, the settings switches work) with one log line about it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

constexpr const char* kMissing = R"("bgAudioSource" of SoundController is not set)";

TEST(SoundContentProgramTest, ASoundControllerWithoutItsMusicSourceIsNamedByTheCheckAndTheGamePlaysOn) {
    TempDir dir;
    const auto content = dir.Path() / "content";
    std::filesystem::copy(DD_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
    std::stringstream splash;
    splash << std::ifstream(content / "Scenes/MySplash.json").rdbuf();
    std::string text = splash.str();
    const std::string source = R"(, "bgAudioSource": "Music")";
    ASSERT_NE(text.find(source), std::string::npos);
    text.erase(text.find(source), source.size());
    WriteFile(content, "Scenes/MySplash.json", text);

    const ProgramRun check = RunProgram({"--validate-content", "--content", content.string()});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_TRUE(check.HasPrefix("log: content: Scenes/MySplash.json at /objects/"));
    EXPECT_EQ(std::count_if(check.lines.begin(), check.lines.end(),
                            [](const std::string& l) { return l.find(kMissing) != std::string::npos; }),
              1);

    const ProgramRun play =
        PlayScript(dir.Path(),
                   "wait 4.5\npress /GameplayUI/HUD/TopBar/Settings\n"
                   "press /GameplayUI/Settings/Panel/Music\npress /GameplayUI/Settings/Panel/Music\n"
                   "press /GameplayUI/Settings/Panel/Back\nprint scene\n",
                   {.content = content});
    EXPECT_EQ(play.exitCode, 0);
    EXPECT_TRUE(play.Has("scene 1 GamePlay"));
    EXPECT_TRUE(play.Has(R"(event: Analytics LogEvent {"name":"StartLevel_1"})"));
}

}  // namespace
}  // namespace dd
