// The current renderer and the shared part of a frame.
#include "platform/engine/render/Renderer.h"

#include "platform/engine/base/Screen.h"

namespace dd {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::Render(const UiDrawList& ui) {
    _ui = &ui;
    _builder.Build(_frame, Screen::width, Screen::height, glm::vec2(Screen::width, Screen::height));
    _drawCalls = Submit(_frame, ui);
}

}  // namespace dd
