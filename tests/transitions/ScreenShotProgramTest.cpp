// The developer screenshot in the windowed program (SDL's offscreen driver): each press of the primary pointer
// saves the screen under the working folder, named after the local time to the second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// The aid's scene in a fresh folder, played by a script of taps from that folder (the program inherits it).
struct AidRun {
    TempDir dir;
    ProgramRun run;
    std::set<std::string> logged;  // the file names of the lines "log: Assets/Screenshots/..."
    int lines = 0;

    explicit AidRun(std::vector<std::string> options) {
        const auto content = dir.Path() / "fixture";
        WriteFile(content, "Scenes/MySplash.json", R"({"objects": [{"name": "Eye", "components": [{"type": "Camera"}]},
            {"name": "Aid", "components": [{"type": "ScreenShot"}]}]})");
        WriteFile(content, "Scenes/GamePlay.json", R"({"objects": []})");
        const auto script =
            WriteFile(dir.Path(), "play.script", "frames 2\ntap 100 100\ntap 200 200\nframes 30\ntap 300 300\n");
        for (const std::string& option : {std::string("--content"), content.string(), std::string("--data-dir"),
                                          (dir.Path() / "data").string(), std::string("--script"), script.string()})
            options.push_back(option);
        const auto cwd = std::filesystem::current_path();
        std::filesystem::current_path(dir.Path());
        run = RunProgram(options);
        std::filesystem::current_path(cwd);
        for (const std::string& line : run.lines)
            if (line.starts_with("log: Assets/Screenshots/")) {
                ++lines;
                logged.insert(line.substr(std::string("log: Assets/Screenshots/").size()));
            }
    }
    std::set<std::string> Files() const {
        std::set<std::string> files;
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path() / "Assets/Screenshots", ec))
            files.insert(entry.path().filename().string());
        return files;
    }
};

TEST(ScreenShotProgramTest, EachPressSavesTheScreenAndPressesWithinOneSecondShareTheirFile) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const AidRun aid({});
    unsetenv("SDL_VIDEODRIVER");
    EXPECT_EQ(aid.lines, 3);
    const std::set<std::string> files = aid.Files();
    EXPECT_EQ(files, aid.logged);  // presses in the same second write one file
    for (const std::string& name : files) {
        EXPECT_EQ(name.size(), std::string("Screenshot_dd-MM-yyyy-HH-mm-ss.png").size()) << name;
        EXPECT_GT(std::filesystem::file_size(aid.dir.Path() / "Assets/Screenshots" / name), 1000u);
    }
}

TEST(ScreenShotProgramTest, WhenNothingCanBeWrittenNoFileIsNamed) {
    const AidRun aid({"--headless"});  // nothing is drawn, so nothing can be captured
    EXPECT_EQ(aid.lines, 0);
    EXPECT_TRUE(aid.Files().empty());
}

}  // namespace
}  // namespace dd
