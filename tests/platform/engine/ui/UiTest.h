// UiTest: a running world with the UI's pointer dispatch in its input hook, a window size the test
// chooses (restored afterwards) and helpers to build canvases from JSON and to press with pointers.
// Each pointer helper queues one event and steps one frame, as the window would. Owned by gtest.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/base/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/UiLayout.h"
#include "support/WorldTest.h"

namespace dd {

class UiTest : public ContentTest {
protected:
    UiTest() {
        EventSystem::Reset();
        Input::Reset();
        world.hooks.input = [this] { EventSystem::Dispatch(world); };
        SetWindow(1920, 1080);
    }
    ~UiTest() override {
        Screen::width = _width;
        Screen::height = _height;
        EventSystem::Reset();
        Input::Reset();
    }

    static void SetWindow(int width, int height) {
        Screen::width = width;
        Screen::height = height;
    }

    // An object tree described in JSON, added as a root of the running scene.
    GameObject& Add(const std::string& tree) {
        auto root = ContentLoader(TestTypes()).BuildTree(nlohmann::json::parse(tree), "Ui.json", &world.activeScene());
        return world.activeScene().AddRoot(std::move(root));
    }
    GameObject& Find(const std::string& path) {
        GameObject* found = world.Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
    UiRect RectOf(const std::string& path) {
        const auto space = UiLayout::SpaceOf(Find(path));
        EXPECT_TRUE(space.has_value()) << path << " is not on a canvas";
        return space ? space->WindowRect() : UiRect{};
    }
    glm::vec2 CentreOf(const std::string& path) { return RectOf(path).Center(); }

    void Down(glm::vec2 at, int pointer = 0) {
        EventSystem::PointerDown(pointer, at);
        Step();
    }
    void Move(glm::vec2 to, int pointer = 0) {
        EventSystem::PointerMove(pointer, to);
        Step();
    }
    void Up(glm::vec2 at, int pointer = 0) {
        EventSystem::PointerUp(pointer, at);
        Step();
    }

    // The game's font in this test's content folder, as the build puts it beside the program.
    void AddFont() {
        std::filesystem::create_directories(content.Path() / "Fonts");
        std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                                   content.Path() / "Fonts" / "DejaVuSans.ttf");
    }

private:
    int _width = Screen::width;
    int _height = Screen::height;
};

}  // namespace dd
