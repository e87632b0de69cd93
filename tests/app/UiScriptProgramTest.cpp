// The program played by a script through its canvas UI: press, hold and tap reach buttons through the
// real hit-testing and their content hooks change the scene; key, axis and screenshot lines run, and
// bad ones fail the run. A small fixture scene, so the test does not change with the shipped game.
#include <filesystem>

#include <gtest/gtest.h>

#include "support/Program.h"
#include "support/TempDir.h"

namespace dd {
namespace {

// "Hide" (centre) switches the banner off, "Show" (bottom right, 1620..1820 x 880..980 of the 1920x1080
// layout from the top left) switches it on; "Cover" lies over the right half of "Hide" without a handler.
constexpr const char* kScene = R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Banner", "components": [
        {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 120]},
        {"type": "Image", "color": "#203040"}],
     "children": [{"name": "Title", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        {"type": "Text", "text": "Duty Drive", "alignment": "MiddleCenter"}]}]},
    {"name": "Hide", "components": [
        {"type": "RectTransform", "sizeDelta": [300, 100]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Banner", "method": "SetActive", "arg": false}]}]},
    {"name": "Cover", "components": [
        {"type": "RectTransform", "anchoredPosition": [100, 0], "sizeDelta": [100, 100]}, {"type": "Image"}]},
    {"name": "Show", "components": [
        {"type": "RectTransform", "anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0],
         "anchoredPosition": [-100, 100], "sizeDelta": [200, 100]},
        {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Banner", "method": "SetActive", "arg": true}]}]}]}]})";

class UiScriptProgramTest : public ::testing::Test {
protected:
    ProgramRun Play(const std::string& script) {
        const auto content = _dir.Path() / "fixture";
        WriteFile(content, "Scenes/MySplash.json", kScene);
        WriteFile(content, "Scenes/GamePlay.json", R"({"objects": [{"name": "World"}]})");
        std::filesystem::create_directories(content / "Fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", content / "Fonts/DejaVuSans.ttf",
                                   std::filesystem::copy_options::overwrite_existing);
        return PlayScript(_dir.Path(), script, {.content = content});
    }
    TempDir _dir;
};

TEST_F(UiScriptProgramTest, PressHoldAndTapWorkTheButtons) {
    const ProgramRun run = Play(
        "print active /Canvas/Banner\n"
        "press /Canvas/Hide\n"
        "print active /Canvas/Banner\n"
        "tap 1720 930\n"
        "print active /Canvas/Banner\n"
        "tap 1060 540   # on the cover (1010..1110 x 490..590): nothing happens\n"
        "print active /Canvas/Banner\n"
        "hold /Canvas/Hide 0.5\n"
        "print active /Canvas/Banner\n"
        "print text /Canvas/Banner/Title\n"
        "key Space 0.1\n"
        "axis Horizontal 0.5\n");
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> expected = {"active /Canvas/Banner true",  "active /Canvas/Banner false",
                                               "active /Canvas/Banner true",  "active /Canvas/Banner true",
                                               "active /Canvas/Banner false", "text /Canvas/Banner/Title Duty Drive"};
    std::vector<std::string> answers;
    for (const std::string& line : run.lines)
        if (line.rfind("active ", 0) == 0 || line.rfind("text ", 0) == 0) answers.push_back(line);
    EXPECT_EQ(answers, expected);
    EXPECT_FALSE(run.HasPrefix("error: "));
    EXPECT_FALSE(run.HasPrefix("log: content: "));
}

TEST_F(UiScriptProgramTest, BadInputLinesFailTheRun) {
    const ProgramRun run = Play(
        "press /Canvas/Nowhere\n"
        "hold /Canvas/Hide\n"
        "tap 12\n"
        "axis Sideways 1\n"
        "key Banana 0.5\n"
        "screenshot shot.png   # the headless renderer draws nothing to capture\n"
        "print active /Canvas/Banner\n");
    EXPECT_EQ(run.exitCode, 1);
    for (int line = 1; line <= 6; ++line) EXPECT_TRUE(run.HasPrefix("error: line " + std::to_string(line) + ": "));
    EXPECT_TRUE(run.Has("error: line 6: screenshot: nothing written to shot.png"));
    EXPECT_TRUE(run.Has("active /Canvas/Banner true"));
}

}  // namespace
}  // namespace dd
