// The developer screenshot in the windowed program (SDL's offscreen driver): each press of the primary pointer
// saves the screen under the working folder, named after the local time to the second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

TEST(ScreenShotProgramTest, EachPressSavesTheScreenAndPressesWithinOneSecondShareTheirFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    TempDir dir;
    const auto content = dir.Path() / "fixture";
    WriteFile(content, "Scenes/MySplash.json", R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"}]},
        {"name": "Aid", "components": [{"type": "ScreenShot"}]}]})");
    WriteFile(content, "Scenes/GamePlay.json", R"({"objects": []})");
    const auto script =
        WriteFile(dir.Path(), "play.script", "frames 2\ntap 100 100\ntap 200 200\nframes 30\ntap 300 300\n");
    const auto cwd = std::filesystem::current_path();
    std::filesystem::current_path(dir.Path());  // the program inherits it
    const ProgramRun run = RunProgram(
        {"--content", content.string(), "--data-dir", (dir.Path() / "data").string(), "--script", script.string()});
    std::filesystem::current_path(cwd);
    unsetenv("SDL_VIDEODRIVER");

    std::set<std::string> logged;
    int lines = 0;
    for (const std::string& line : run.lines)
        if (line.starts_with("log: Assets/Screenshots/Screenshot_")) {
            ++lines;
            logged.insert(line.substr(std::string("log: Assets/Screenshots/").size()));
        }
    EXPECT_EQ(lines, 3);
    std::set<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Assets/Screenshots"))
        files.insert(entry.path().filename().string());
    EXPECT_EQ(files, logged);  // presses in the same second write one file
    for (const std::string& name : files) {
        EXPECT_EQ(name.size(), std::string("Screenshot_dd-MM-yyyy-HH-mm-ss.png").size()) << name;
        EXPECT_GT(std::filesystem::file_size(dir.Path() / "Assets/Screenshots" / name), 1000u);
    }
}

}  // namespace
}  // namespace dd
