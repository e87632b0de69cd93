// Renderer: frame step 6 (the main camera's view, then the UI draw list over it) and screen capture. Every
// kind gathers the frame alike and submits it its own way (GlRenderer to OpenGL, HeadlessRenderer nowhere).
// The Application owns the one renderer; while it lives it is Renderer::Current().
#pragma once

#include <filesystem>

#include "platform/engine/base/Current.h"
#include "platform/engine/render/FrameBuilder.h"
#include "platform/engine/render/UiDrawList.h"

namespace dd {

class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    static Renderer* Current() { return dd::Current<Renderer>::Get(); }  // null when none draws

    // Draws the world as it is now at the size of the window (Screen), with `ui` on top. The list is
    // remembered for captures until the next call, so it must live that long.
    void Render(const UiDrawList& ui);
    // Draws the world again at `superSize` times the window size into a PNG file; false (with a log
    // line) when nothing can be drawn or written.
    virtual bool Capture(const std::filesystem::path& file, int superSize) = 0;
    // After a frame is shown: waits until the frame before it has been drawn, so the program runs at most
    // one frame ahead of the drawing. A swap that does not wait for the display (an offscreen surface, no
    // vsync) would otherwise let frames, and the buffers they hold on to, queue up without end.
    virtual void Pace() {}
    // Waits until everything submitted so far has been drawn (benchmarks time the drawing with it).
    virtual void Finish() {}

    const RenderFrame& frame() const { return _frame; }  // the last frame gathered
    int drawCalls() const { return _drawCalls; }         // draw calls the last Render issued

protected:
    Renderer();
    // Issues the draw calls of `frame` and `ui` into the current target; returns how many.
    virtual int Submit(const RenderFrame& frame, const UiDrawList& ui) = 0;

    FrameBuilder _builder;
    RenderFrame _frame;
    const UiDrawList* _ui = nullptr;

private:
    int _drawCalls = 0;
    dd::Current<Renderer>::Scope _current{*this};
};

}  // namespace dd
