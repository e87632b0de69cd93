// Window and context creation through SDL.
#include "platform/shell/Window.h"

#include <SDL.h>

#include "platform/engine/base/Log.h"
#include "platform/engine/base/Screen.h"

namespace dd {
namespace {

struct ContextKind {
    bool gles;
    int major, minor;
};

#ifdef __ANDROID__
constexpr ContextKind kKinds[] = {{true, 3, 0}};
#else
constexpr ContextKind kKinds[] = {{false, 3, 3}, {true, 3, 0}};
#endif

void Ask(const ContextKind& kind, bool multisample) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        kind.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kind.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kind.minor);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, multisample ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, multisample ? 4 : 0);
}

// Without a Wayland session (no WAYLAND_DISPLAY, no XDG_RUNTIME_DIR) SDL's Wayland attempt can only fail, and it
// prints an error while it does: the game goes to X11, else to the offscreen driver. The player's SDL_VIDEODRIVER
// wins over this hint.
void ChooseDriver() {
#if defined(__linux__) && !defined(__ANDROID__)
    if (!SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen");
#endif
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    ChooseDriver();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Write(std::string("window: no video (") + SDL_GetError() + ")");
        return nullptr;
    }
    // Touches are handled as touches; SDL must not also report them as mouse clicks.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");  // phones: the game is landscape only
    std::unique_ptr<Window> window(new Window());
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    // Each context kind with 4x multisampling first, then without.
    for (const ContextKind& kind : kKinds)
        for (bool multisample : {true, false}) {
            if (window->_context) break;
            Ask(kind, multisample);
            window->_window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                               settings.width, settings.height, flags);
            if (!window->_window) continue;
            window->_context = SDL_GL_CreateContext(window->_window);
            window->_gles = kind.gles;
            if (!window->_context) {
                SDL_DestroyWindow(window->_window);
                window->_window = nullptr;
            }
        }
    if (!window->_context) {
        Log::Write(std::string("window: no OpenGL 3.3 or OpenGL ES 3.0 context (") + SDL_GetError() + ")");
        return nullptr;  // the destructor closes the video subsystem again
    }
    SDL_GL_SetSwapInterval(1);  // where the driver cannot, the Application paces frames itself
    window->UpdateScreen();
    return window;
}

Window::~Window() {
    if (_context) SDL_GL_DeleteContext(_context);
    if (_window) SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

int Window::refreshRate() const {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(_window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0)
        return mode.refresh_rate;
    return 60;
}

uint32_t Window::id() const { return SDL_GetWindowID(_window); }

glm::ivec2 Window::DrawableSize() const {
    glm::ivec2 size;
    SDL_GL_GetDrawableSize(_window, &size.x, &size.y);
    return size;
}

glm::ivec2 Window::Size() const {
    glm::ivec2 size;
    SDL_GetWindowSize(_window, &size.x, &size.y);
    return size;
}

void Window::UpdateScreen() const {
    const glm::ivec2 size = DrawableSize();
    Screen::width = size.x;
    Screen::height = size.y;
}

void Window::SwapBuffers() { SDL_GL_SwapWindow(_window); }

// Leaving fullscreen, SDL gives the flag back but X11 without a window manager (and the offscreen driver) keep
// the display's size, so the window would still cover the screen: the size it had before is put back.
void Window::ToggleFullscreen() {
    const bool full = (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) _windowedSize = Size();
    if (SDL_SetWindowFullscreen(_window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Write(std::string("window: cannot switch fullscreen (") + SDL_GetError() + ")");
    else if (full) {
        SDL_SetWindowSize(_window, _windowedSize.x, _windowedSize.y);
        SDL_SetWindowPosition(_window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    }
    UpdateScreen();
}

}  // namespace dd
