// Translation of SDL events into the game's input.
#include "platform/shell/EventPump.h"

#include <SDL.h>

#include "platform/engine/input/Input.h"
#include "platform/engine/object/World.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/shell/Window.h"

namespace dd {
namespace {

constexpr int kMousePointer = 0;

std::optional<Key> KeyOf(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_LEFT:
            return Key::Left;
        case SDL_SCANCODE_RIGHT:
            return Key::Right;
        case SDL_SCANCODE_UP:
            return Key::Up;
        case SDL_SCANCODE_DOWN:
            return Key::Down;
        case SDL_SCANCODE_W:
            return Key::W;
        case SDL_SCANCODE_A:
            return Key::A;
        case SDL_SCANCODE_S:
            return Key::S;
        case SDL_SCANCODE_D:
            return Key::D;
        case SDL_SCANCODE_SPACE:
            return Key::Space;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return Key::Escape;  // the phone's back button
        case SDL_SCANCODE_RETURN:
            return Key::Return;
        default:
            return std::nullopt;
    }
}

void ReleaseAllKeys() {
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) Input::SetKey(static_cast<Key>(k), false);
}

}  // namespace

void EventPump::Pump(World& world) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Handle(event, world);
}

glm::vec2 EventPump::MousePixels(int x, int y) const {
    // Mouse events come in screen units; on high-density displays the drawable has more pixels.
    const glm::vec2 scale = glm::vec2(_window.DrawableSize()) / glm::max(glm::vec2(_window.Size()), glm::vec2(1.0f));
    return glm::vec2(x, y) * scale;
}

int EventPump::FingerPointer(int64_t finger, bool claim) {
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == finger) return static_cast<int>(i) + 1;
    if (!claim) return -1;
    for (size_t i = 0; i < _fingers.size(); ++i)
        if (_fingers[i] == -1) {
            _fingers[i] = finger;
            return static_cast<int>(i) + 1;
        }
    return -1;
}

void EventPump::Handle(const SDL_Event& event, World& world) {
    switch (event.type) {
        case SDL_QUIT:
            _quit = true;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const bool down = event.type == SDL_KEYDOWN;
            const SDL_Keysym& key = event.key.keysym;
            const bool fullscreenKey =
                key.scancode == SDL_SCANCODE_F11 || (key.scancode == SDL_SCANCODE_RETURN && (key.mod & KMOD_ALT));
            if (fullscreenKey) {
                if (down && !event.key.repeat) _window.ToggleFullscreen();
            } else if (auto k = KeyOf(key.scancode)) {
                Input::SetKey(*k, down);
            }
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
            if (event.type == SDL_MOUSEBUTTONDOWN)
                EventSystem::PointerDown(kMousePointer, MousePixels(event.button.x, event.button.y));
            else EventSystem::PointerUp(kMousePointer, MousePixels(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (event.motion.which != SDL_TOUCH_MOUSEID && (event.motion.state & SDL_BUTTON_LMASK))
                EventSystem::PointerMove(kMousePointer, MousePixels(event.motion.x, event.motion.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int pointer = FingerPointer(event.tfinger.fingerId, event.type == SDL_FINGERDOWN);
            if (pointer < 0) break;
            const glm::vec2 at = glm::vec2(event.tfinger.x, event.tfinger.y) * glm::vec2(_window.DrawableSize());
            if (event.type == SDL_FINGERDOWN) EventSystem::PointerDown(pointer, at);
            else if (event.type == SDL_FINGERMOTION) EventSystem::PointerMove(pointer, at);
            else {
                EventSystem::PointerUp(pointer, at);
                _fingers[pointer - 1] = -1;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) _window.UpdateScreen();
            else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                ReleaseAllKeys();  // their key-up events go to whichever window has the focus now
                world.SetApplicationPaused(true);
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                world.SetApplicationPaused(false);
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            world.SetApplicationPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            world.SetApplicationPaused(false);
            break;
        default:
            break;
    }
}

}  // namespace dd
