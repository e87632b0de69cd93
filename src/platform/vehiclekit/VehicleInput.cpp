// Combining the driving sources, keyboard included.
#include "platform/vehiclekit/VehicleInput.h"

#include <algorithm>

#include "platform/engine/input/Input.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

void KeySteering::Step(float target, float dt) {
    // Swinging to the other side passes through straight at the return rate, stopping there for the step.
    if (target * value < 0.0f) target = 0.0f;
    const float step = (target == 0.0f ? returnRate : rate) * dt;
    value = std::clamp(std::clamp(target, value - step, value + step), -1.0f, 1.0f);
}

void KeySteering::Describe(TypeRegistry& registry) {
    registry.Record<KeySteering>("KeySteering")
        .Field("rate", &KeySteering::rate)
        .Field("returnRate", &KeySteering::returnRate);
}

VehicleInputState VehicleInput::Read(float dt, KeySteering& keySteering) {
    auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    VehicleInputState& keys = Of(Source::Keyboard);
    keySteering.Step((held(Key::Right, Key::D) ? 1.0f : 0.0f) - (held(Key::Left, Key::A) ? 1.0f : 0.0f), dt);
    keys.steer = keySteering.value;
    keys.throttle = held(Key::Up, Key::W) ? 1.0f : 0.0f;
    keys.brake = held(Key::Down, Key::S) ? 1.0f : 0.0f;
    keys.handbrake = Input::GetKey(Key::Space);

    VehicleInputState combined;
    for (const VehicleInputState& s : _sources) {
        combined.steer += s.steer;
        combined.throttle = std::max(combined.throttle, std::clamp(s.throttle, 0.0f, 1.0f));
        combined.brake = std::max(combined.brake, std::clamp(s.brake, 0.0f, 1.0f));
        combined.handbrake = combined.handbrake || s.handbrake;
    }
    combined.steer = std::clamp(combined.steer, -1.0f, 1.0f);
    return combined;
}

}  // namespace dd
