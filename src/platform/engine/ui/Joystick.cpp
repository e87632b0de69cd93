// Stick deflection from the pointer's offset to the stick's centre.
#include "platform/engine/ui/Joystick.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "platform/engine/input/Input.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiLayout.h"

namespace dd {

// Centres the axes only when a pointer holds the stick, so hiding an idle stick leaves axis values
// set elsewhere alone.
void Joystick::OnDisable() {
    if (_pointerId >= 0) Set({0.0f, 0.0f});
    _pointerId = -1;
}

void Joystick::OnPointerDown(const PointerEvent& event) {
    const auto space = UiLayout::SpaceOf(gameObject());
    // The first pointer owns the stick until it lifts or the stick is disabled; a second finger is
    // ignored.
    if (_pointerId >= 0 || !space) return;
    const UiRect rect = space->WindowRect();
    _pointerId = event.pointerId;
    _centre = rect.Center();
    // The floor of one pixel keeps the division in OnDrag from dividing by zero on a collapsed
    // rectangle.
    _radius = std::max(1.0f, std::min(rect.Size().x, rect.Size().y) * 0.5f);
    _knobReach = std::min(space->max.x - space->min.x, space->max.y - space->min.y) * 0.5f;
    // Treating the press as a drag deflects the stick at once, before the pointer moves.
    OnDrag(event);
}

void Joystick::OnDrag(const PointerEvent& event) {
    if (event.pointerId != _pointerId) return;
    // Window y grows downwards; the stick's Vertical grows upwards.
    glm::vec2 v = glm::vec2(event.position.x - _centre.x, _centre.y - event.position.y) / _radius;
    const float length = glm::length(v);
    // At radius 50, a pointer 100 pixels to the right gives length 2 and is cut to (1, 0), keeping
    // its direction. Deflections past the dead zone are not rescaled.
    if (length > 1.0f) v /= length;
    if (length < deadZone) v = {0.0f, 0.0f};
    Set(v);
}

void Joystick::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId != _pointerId) return;
    _pointerId = -1;
    Set({0.0f, 0.0f});
}

void Joystick::Set(glm::vec2 value) {
    _value = value;
    Input::SetAxis(Axis::Horizontal, value.x);
    Input::SetAxis(Axis::Vertical, value.y);
    if (RectTransform* knob = handle.Get()) knob->anchoredPosition = value * _knobReach;
}

void Joystick::Describe(TypeRegistry& registry) {
    registry.Component<Joystick, PointerHandler>("Joystick")
        .Field("handle", &Joystick::handle)
        .Field("deadZone", &Joystick::deadZone);
}

}  // namespace dd
