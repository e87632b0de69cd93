// EventPump: the window's SDL events, handed over before each frame: keys to Input (F11, Alt+Enter: fullscreen),
// mouse (pointer 0) and touches (pointers 1 up) to the UI's EventSystem in window pixels, sizes to Screen,
// focus to World::SetApplicationPaused; notes a request to quit. Owned by the Application, beside the window.
#pragma once

#include <array>
#include <cstdint>

#include <glm/vec2.hpp>

union SDL_Event;

namespace dd {

class Window;
class World;

class EventPump {
public:
    explicit EventPump(Window& window) : _window(window) { _fingers.fill(-1); }

    void Pump(World& world);
    bool quitRequested() const { return _quit; }

private:
    void Handle(const SDL_Event& event, World& world);
    glm::vec2 MousePixels(int x, int y) const;
    int FingerPointer(int64_t finger, bool claim);  // -1 when the finger has no pointer (or no room)

    Window& _window;
    std::array<int64_t, 10> _fingers;  // SDL finger id per touch pointer slot; -1 when free
    bool _quit = false;
};

}  // namespace dd
