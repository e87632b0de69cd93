// Window: the game's SDL window with its OpenGL context — landscape 1280x720 by default, resizable,
// fullscreen and back on request (ToggleFullscreen) — current on the main thread while it lives; sets Screen.
// The Application owns it; the GL renderer draws into it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace dd {

struct WindowSettings {
    std::string title = "Duty Drive";
    int width = 1280;  // window size before any resize, in screen units
    int height = 720;
};

class Window {
public:
    // Opens the window with a desktop GL 3.3 core context, or (phones, or when that fails) GL ES 3.0;
    // null with a log line when neither can be had.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool gles() const { return _gles; }  // the context is GL ES (shaders use the ES version line)
    int refreshRate() const;             // of the display the window is on, Hz (60 when unknown)
    uint32_t id() const;                 // SDL's window id, as events carry it

    glm::ivec2 DrawableSize() const;  // pixels
    glm::ivec2 Size() const;          // screen units, as mouse events give them
    void UpdateScreen() const;        // Screen := DrawableSize()
    void SwapBuffers();               // waits for the display where the driver syncs to it
    void ToggleFullscreen();          // into fullscreen on the desktop's size, or back to the window's size before it

private:
    Window() = default;

    SDL_Window* _window = nullptr;
    void* _context = nullptr;  // SDL_GLContext
    bool _gles = false;
    glm::ivec2 _windowedSize{0};  // screen units, taken on entering fullscreen
};

}  // namespace dd
