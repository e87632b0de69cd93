// The program with its window, on SDL's offscreen video driver (Mesa's software GL, no display): the
// script's screenshots show the 3D scene and the UI, a press through the UI changes what is drawn, a machine
// without display or sound card gets there by itself without the drivers' noise, and --demo plays the shipped
// demo scene.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <stb_image.h>
#include <glm/vec3.hpp>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// A red box straight ahead of the camera; "Hide" (bottom right of the 1920x1080 layout) switches it off.
constexpr const char* kScene = R"({"objects": [
    {"name": "Eye", "position": [0, 0, -5], "components": [{"type": "Camera"}]},
    {"name": "Sun", "components": [{"type": "Light"}]},
    {"name": "Box", "components": [{"type": "MeshRenderer", "sharedMaterial": "Materials/Red"}]},
    {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
        {"name": "Hide", "components": [
            {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [300, 150]},
            {"type": "Image", "color": [0, 0, 1, 1]},
            {"type": "Button", "onClick": [{"target": "/Box", "method": "SetActive", "arg": false}]}]}]}]})";

struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    glm::ivec3 At(int x, int y) const {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2]};
    }
};

Picture Read(const std::filesystem::path& file) {
    Picture picture;
    int channels = 0;
    stbi_uc* data = stbi_load(file.string().c_str(), &picture.width, &picture.height, &channels, 4);
    if (data) picture.rgba.assign(data, data + static_cast<size_t>(picture.width) * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

class WindowedProgramTest : public ::testing::Test {
protected:
    WindowedProgramTest() { setenv("SDL_VIDEODRIVER", "offscreen", 1); }
    TempDir _dir;
};

TEST_F(WindowedProgramTest, ScreenshotsShowTheSceneAndTheUiAndFollowAPress) {
    const auto content = _dir.Path() / "fixture";
    WriteFile(content, "Scenes/MySplash.json", kScene);
    WriteFile(content, "Scenes/GamePlay.json", R"({"objects": [{"name": "World"}]})");
    WriteFile(content, "Materials/Red.json", R"({"type": "Material", "color": [1, 0, 0]})");
    const auto before = _dir.Path() / "before.png", after = _dir.Path() / "after.png";
    const auto script = WriteFile(_dir.Path(), "play.script",
                                  "frames 2\nscreenshot " + before.string() +
                                      "\npress /Canvas/Hide\nprint active /Box\n"
                                      "screenshot " +
                                      after.string() + "\n");
    const ProgramRun run = RunProgram(
        {"--data-dir", (_dir.Path() / "data").string(), "--content", content.string(), "--script", script.string()});
    ASSERT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("active /Box false"));

    // Twice the 1280x720 window; the box in the middle, the button's blue at the bottom right.
    const Picture shown = Read(before), hidden = Read(after);
    ASSERT_EQ(shown.width, 2560);
    ASSERT_EQ(shown.height, 1440);
    ASSERT_EQ(hidden.width, 2560);
    const glm::ivec3 centre = shown.At(1280, 720), button = shown.At(2500, 1400);
    EXPECT_GT(centre.r, 200);
    EXPECT_LT(centre.g, 60);
    EXPECT_LT(button.r, 10);
    EXPECT_GT(button.b, 245);
    // After the press the middle shows the sky, and the button is still there.
    EXPECT_LT(hidden.At(1280, 720).r, 240);
    EXPECT_GT(hidden.At(1280, 720).b, 200);
    EXPECT_EQ(hidden.At(2500, 1400), button);
}

// The environment of a machine with no display, no desktop session and no driver chosen, for one test.
class NoDesktop {
public:
    NoDesktop() {
        for (const char* name : kNames)
            if (const char* value = std::getenv(name)) _saved.emplace_back(name, value);
        for (const char* name : kNames) unsetenv(name);
    }
    ~NoDesktop() {
        for (const auto& [name, value] : _saved) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static constexpr const char* kNames[] = {"SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "DISPLAY", "WAYLAND_DISPLAY",
                                             "XDG_RUNTIME_DIR"};
    std::vector<std::pair<std::string, std::string>> _saved;
};

TEST_F(WindowedProgramTest, WithoutADisplayOrSoundCardTheWindowedRunDrawsOffscreenAndPrintsNoDriverNoise) {
    const auto shot = _dir.Path() / "shot.png";
    const auto script = WriteFile(_dir.Path(), "play.script", "frames 2\nscreenshot " + shot.string() + "\n");
    const NoDesktop environment;
    const ProgramRun run = RunProgram({"--data-dir", (_dir.Path() / "data").string(), "--script", script.string()});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(shot));  // a window after all, on the offscreen driver
    for (const std::string& line : run.errors) {
        EXPECT_FALSE(line.starts_with("ALSA lib")) << line;
        EXPECT_EQ(line.find("XDG_RUNTIME_DIR"), std::string::npos) << line;
    }
}

TEST_F(WindowedProgramTest, DemoOptionPlaysTheDemoScene) {
    // The content folder the build puts beside the program, font included.
    const ProgramRun run = PlayScript(_dir.Path(), "print scene\nprint active /HUD\n", {.more = {"--demo"}});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(run.Has("scene 2 Demo"));
    EXPECT_TRUE(run.Has("active /HUD true"));
    EXPECT_FALSE(run.HasPrefix("log: content:"));
}

}  // namespace
}  // namespace dd
