// SteeringWheel: the on-screen wheel. Dragging around its centre turns it (clockwise = right, up to
// maxAngle either way); let go, it springs back to straight at returnSpeed. Its Value() (-1..1) is the
// screen's steering in VehicleInput, held (winning over the keyboard's) while a finger is on it. It shows the
// steering the car gets, the keyboard's eased steering included; a finger takes it over from where it shows.
// The picture (a child, its rim knob inside it) turns with the shown steering; the wheel's own rectangle, where a
// finger catches it, stays straight. Uses Update (spring, shown turn) and OnDisable. Owned by its GameObject.
#pragma once

#include <glm/vec2.hpp>

#include "platform/engine/object/Ref.h"
#include "platform/engine/ui/PointerHandler.h"
#include "platform/engine/ui/RectTransform.h"

namespace dd {

class TypeRegistry;

class SteeringWheel : public PointerHandler {
public:
    float maxAngle = 270.0f;     // degrees of wheel turn for full lock
    float returnSpeed = 540.0f;  // degrees per second of real time back to straight once let go
    Ref<RectTransform> picture;  // the drawn wheel, turned by shownAngle about its pivot; may be empty
    float angle = 0.0f;          // degrees, clockwise positive: the wheel's own turn (runtime)
    float shownAngle = 0.0f;     // degrees the wheel shows: the car's steering, keyboard included (runtime)

    float Value() const { return maxAngle > 0.0f ? angle / maxAngle : 0.0f; }
    bool isHeld() const { return _pointerId >= 0; }

    void Update() override;
    void OnDisable() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    static void Describe(TypeRegistry& registry);

private:
    void Publish() const;
    void ShowTurn();

    int _pointerId = -1;
    glm::vec2 _centre{0.0f};    // window pixels, taken at the press
    float _deadRadius = 0.0f;   // window pixels near the centre where the pointer's bearing is too unsteady
    float _lastBearing = 0.0f;  // degrees clockwise from up
    bool _hasBearing = false;   // _lastBearing is valid
};

}  // namespace dd
