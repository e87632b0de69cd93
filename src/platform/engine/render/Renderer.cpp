// The current renderer and the shared part of a frame.
#include "platform/engine/render/Renderer.h"

#include "platform/engine/base/Screen.h"

namespace dd {
namespace {

Renderer* gCurrent = nullptr;

}  // namespace

Renderer::Renderer() : _previous(gCurrent) { gCurrent = this; }
Renderer::~Renderer() { gCurrent = _previous; }
Renderer* Renderer::Current() { return gCurrent; }

void Renderer::Render(const UiDrawList& ui) {
    _ui = &ui;
    _builder.Build(_frame, Screen::width, Screen::height, glm::vec2(Screen::width, Screen::height));
    _drawCalls = Submit(_frame, ui);
}

}  // namespace dd
