// Turning by the change of the pointer's bearing around the wheel's centre.
#include "platform/vehiclekit/SteeringWheel.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "platform/engine/base/Time.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/UiLayout.h"
#include "platform/vehiclekit/VehicleInput.h"

namespace dd {
namespace {

// Degrees clockwise from straight up, for an offset in window pixels (y down).
float Bearing(glm::vec2 offset) { return glm::degrees(std::atan2(offset.x, -offset.y)); }

}  // namespace

void SteeringWheel::Update() {
    if (!isHeld()) {
        const float step = returnSpeed * Time::unscaledDeltaTime;
        angle = angle > 0.0f ? std::max(0.0f, angle - step) : std::min(0.0f, angle + step);
    }
    Publish();
    shownAngle = VehicleInput::Current().steer * maxAngle;
    ShowTurn();
}

void SteeringWheel::ShowTurn() {
    // A UI turn about z is anticlockwise on screen; the wheel's angle counts clockwise.
    if (RectTransform* drawn = picture.Get())
        drawn->transform().SetLocalRotation(glm::angleAxis(glm::radians(-shownAngle), glm::vec3(0.0f, 0.0f, 1.0f)));
}

void SteeringWheel::OnDisable() {
    // A hidden wheel (crane or cannon controls) lets go and stops steering at once.
    _pointerId = -1;
    angle = 0.0f;
    shownAngle = 0.0f;
    ShowTurn();
    Publish();
}

void SteeringWheel::OnPointerDown(const PointerEvent& event) {
    const auto space = UiLayout::SpaceOf(gameObject());
    if (isHeld() || !space) return;
    const UiRect rect = space->WindowRect();
    _pointerId = event.pointerId;
    angle = shownAngle;  // taken over from the keyboard where it stands, without a jump
    _centre = rect.Center();
    _deadRadius = std::min(rect.Size().x, rect.Size().y) * 0.1f;
    _hasBearing = false;
    OnDrag(event);
    Publish();
}

void SteeringWheel::OnDrag(const PointerEvent& event) {
    if (event.pointerId != _pointerId) return;
    const glm::vec2 offset = event.position - _centre;
    if (glm::length(offset) < _deadRadius) {
        _hasBearing = false;  // across the centre the bearing jumps: start afresh outside it
        return;
    }
    const float bearing = Bearing(offset);
    if (!_hasBearing) {
        _hasBearing = true;
        _lastBearing = bearing;
        return;
    }
    float turn = bearing - _lastBearing;  // the short way round
    if (turn > 180.0f) turn -= 360.0f;
    if (turn < -180.0f) turn += 360.0f;
    angle = std::clamp(angle + turn, -maxAngle, maxAngle);
    _lastBearing = bearing;
    Publish();  // before this frame's physics steps
}

void SteeringWheel::Publish() const {
    VehicleInputState& screen = VehicleInput::Of(VehicleInput::Source::Screen);
    screen.steer = Value();
    screen.steerHeld = isHeld();
}

void SteeringWheel::OnPointerUp(const PointerEvent& event) {
    if (event.pointerId == _pointerId) _pointerId = -1;
}

void SteeringWheel::Describe(TypeRegistry& registry) {
    registry.Component<SteeringWheel, PointerHandler>("SteeringWheel")
        .Field("maxAngle", &SteeringWheel::maxAngle)
        .Field("returnSpeed", &SteeringWheel::returnSpeed)
        .Field("picture", &SteeringWheel::picture)
        .Field("angle", &SteeringWheel::angle)
        .Field("shownAngle", &SteeringWheel::shownAngle);
}

}  // namespace dd
