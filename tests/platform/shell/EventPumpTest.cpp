// The window's events as the game sees them, on SDL's offscreen video driver: keys held in Input and
// let go when the window loses focus, focus changes as OnApplicationPause, mouse and touches as UI
// pointers in window pixels (each finger its own pointer, touch-made mouse events ignored), size
// changes in Screen, and the request to quit.
#include "platform/shell/EventPump.h"

#include <cstdlib>
#include <memory>

#include <SDL.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/base/Screen.h"
#include "platform/engine/input/Input.h"
#include "platform/engine/object/ContentLoader.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/shell/Window.h"
#include "support/WorldTest.h"

namespace dd {
namespace {

// Notes what reaches it as "down 1 80,90", "up 1 over", "pause true".
class Probe : public PointerHandler {
public:
    std::vector<std::string> seen;
    void OnPointerDown(const PointerEvent& e) override {
        seen.push_back("down " + std::to_string(e.pointerId) + " " + std::to_string(static_cast<int>(e.position.x)) +
                       "," + std::to_string(static_cast<int>(e.position.y)));
    }
    void OnPointerUp(const PointerEvent& e) override {
        seen.push_back("up " + std::to_string(e.pointerId) + (e.over ? " over" : " away"));
    }
    void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause true" : "pause false"); }
};

class EventPumpTest : public WorldTest {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        window = Window::Open({"event test", 320, 180});
        ASSERT_NE(window, nullptr);
        pump = std::make_unique<EventPump>(*window);
        EventSystem::Reset();
        Input::Reset();
        world.hooks.input = [this] { EventSystem::Dispatch(world); };
        // A pad over the left half of the window.
        auto tree = ContentLoader(TestTypes())
                        .BuildTree(nlohmann::json::parse(R"({"name": "Canvas",
            "components": [{"type": "Canvas"}], "children": [{"name": "Pad", "components": [
                {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0.5, 1], "sizeDelta": [0, 0]},
                {"type": "Image"}]}]})"),
                                   "Ui.json", &world.activeScene());
        GameObject& canvas = world.activeScene().AddRoot(std::move(tree));
        probe = &canvas.transform().Find("Pad")->gameObject().AddComponent<Probe>();
        Step();
    }
    void TearDown() override {
        EventSystem::Reset();
        Input::Reset();
        pump.reset();
        window.reset();
        Screen::width = 1280;
        Screen::height = 720;
    }

    // Queues the events, then runs one frame as the Application does: pump, then the frame.
    void Deliver(std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        pump->Pump(world);
        Step();
    }
    static SDL_Event Key(Uint32 type, SDL_Scancode code) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.scancode = code;
        return e;
    }
    static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    static SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = finger;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<EventPump> pump;
    Probe* probe = nullptr;
};

TEST_F(EventPumpTest, KeysAreHeldUntilReleasedOrTheFocusGoes) {
    Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_LEFT), Key(SDL_KEYDOWN, SDL_SCANCODE_F1)});
    EXPECT_TRUE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::Left));
    Deliver({Key(SDL_KEYUP, SDL_SCANCODE_W), Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK)});
    EXPECT_FALSE(Input::GetKey(Key::W));
    EXPECT_TRUE(Input::GetKey(Key::Escape));  // the phone's back button

    Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_FALSE(Input::GetKey(Key::Left));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    EXPECT_TRUE(world.applicationPaused());
    Deliver({WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED)});
    EXPECT_FALSE(world.applicationPaused());
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"pause true", "pause false"}));
}

TEST_F(EventPumpTest, MouseAndFingersAreSeparatePointersInWindowPixels) {
    Deliver({Mouse(SDL_MOUSEBUTTONDOWN, 40, 50), Mouse(SDL_MOUSEBUTTONUP, 40, 50)});
    // A touch made into a mouse click by the system is not a second press.
    Deliver(
        {Mouse(SDL_MOUSEBUTTONDOWN, 40, 50, SDL_TOUCH_MOUSEID), Mouse(SDL_MOUSEBUTTONUP, 40, 50, SDL_TOUCH_MOUSEID)});
    // Finger 7 presses the pad; finger 9 comes and goes on the right half; finger 7 lifts off the pad.
    Deliver({Finger(SDL_FINGERDOWN, 7, 0.25f, 0.5f)});
    Deliver({Finger(SDL_FINGERDOWN, 9, 0.75f, 0.5f), Finger(SDL_FINGERUP, 9, 0.75f, 0.5f)});
    Deliver({Finger(SDL_FINGERMOTION, 7, 0.8f, 0.5f), Finger(SDL_FINGERUP, 7, 0.8f, 0.5f)});
    EXPECT_EQ(probe->seen, (std::vector<std::string>{"down 0 40,50", "up 0 over", "down 1 80,90", "up 1 away"}));
}

TEST_F(EventPumpTest, F11AndAltEnterToggleFullscreen) {
    auto fullscreen = [this] {
        return (SDL_GetWindowFlags(SDL_GetWindowFromID(window->id())) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    };
    Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_F11), Key(SDL_KEYUP, SDL_SCANCODE_F11)});
    EXPECT_TRUE(fullscreen());
    EXPECT_NE(Screen::width, 320);  // the display's size
    SDL_Event altEnter = Key(SDL_KEYDOWN, SDL_SCANCODE_RETURN);
    altEnter.key.keysym.mod = KMOD_LALT;
    Deliver({altEnter});
    EXPECT_FALSE(fullscreen());
    EXPECT_EQ(window->Size(), glm::ivec2(320, 180)) << "the window's size before fullscreen";
    EXPECT_EQ(Screen::width, window->DrawableSize().x);
    // And again, the same way.
    Deliver({Key(SDL_KEYDOWN, SDL_SCANCODE_F11)});
    EXPECT_TRUE(fullscreen());
    Deliver({Key(SDL_KEYUP, SDL_SCANCODE_F11), Key(SDL_KEYDOWN, SDL_SCANCODE_F11)});
    EXPECT_FALSE(fullscreen());
    EXPECT_EQ(window->Size(), glm::ivec2(320, 180));
    EXPECT_FALSE(Input::GetKey(Key::Return));  // taken by the toggle, not by the game
}

TEST_F(EventPumpTest, ResizesReachTheScreenAndClosingAsksToQuit) {
    EXPECT_EQ(Screen::width, 320);
    SDL_SetWindowSize(SDL_GetWindowFromID(window->id()), 400, 300);
    Deliver({});
    EXPECT_EQ(Screen::width, 400);
    EXPECT_EQ(Screen::height, 300);
    EXPECT_FALSE(pump->quitRequested());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Deliver({quit});
    EXPECT_TRUE(pump->quitRequested());
}

}  // namespace
}  // namespace dd
