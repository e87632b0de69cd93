// Holding and letting go of a pedal.
#include "platform/vehiclekit/Pedal.h"

#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/VehicleInput.h"

namespace dd {

// Follows the one pointer that holds the pedal and writes 1 or 0 to the screen's slot after each
// change, so a press, a release and hiding the pedal all end in Publish().
void Pedal::OnDisable() {
    _pointerId = -1;
    Publish();
}

void Pedal::OnPointerDown(const PointerEvent& event) {
    if (isHeld()) return;
    _pointerId = event.pointerId;
    Publish();
}

void Pedal::OnPointerUp(const PointerEvent& event) {
    // A second finger lifting elsewhere must not let go of a pedal it does not hold.
    if (event.pointerId != _pointerId) return;
    _pointerId = -1;
    Publish();
}

void Pedal::Publish() const {
    VehicleInputState& screen = VehicleInput::Of(VehicleInput::Source::Screen);
    (pedal == PedalKind::Gas ? screen.throttle : screen.brake) = isHeld() ? 1.0f : 0.0f;
}

void Pedal::Describe(TypeRegistry& registry) {
    registry.Component<Pedal, PointerHandler>("Pedal").Field("pedal", &Pedal::pedal);
}

}  // namespace dd
