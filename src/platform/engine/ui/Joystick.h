// Joystick: the on-screen stick. Dragging inside its round area sets the input axes "Horizontal" and
// "Vertical" (-1..1, up and right positive) and moves its knob; letting go centres both. Uses OnDisable
// (a hidden stick lets go). Owned by its GameObject; driven by the event system.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {

class TypeRegistry;

class Joystick : public PointerHandler {
public:
    Ref<RectTransform> handle;  // the knob, centred on the stick; may be empty
    float deadZone = 0.0f;      // deflections shorter than this fraction of the radius read as zero

    float Horizontal() const { return _value.x; }
    float Vertical() const { return _value.y; }

    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(TypeRegistry& registry);

private:
    void Set(glm::vec2 value);

    int _pointerId = -1;
    glm::vec2 _centre{0.0f};  // window pixels, taken at the press
    float _radius = 1.0f;     // window pixels
    float _knobReach = 0.0f;  // canvas units the knob moves at full deflection
    glm::vec2 _value{0.0f};
};

}  // namespace dd
