// Combining the driving sources, keyboard included.
#include "platform/vehiclekit/VehicleInput.h"

#include <algorithm>

#include "platform/engine/input/Input.h"
#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Turns the keys and the on-screen controls into one driving input. Read() eases the key axis
// through the caller's KeySteering and stores the result in the keyboard's slot, so a later
// Current() sees the same eased steering. Asked() uses the raw axis and leaves the slots alone.
// Each of these ends in Combined(), which works on a copy of the slots.
void KeySteering::Step(float target, float dt) {
    // Swinging to the other side passes through straight at the return rate, stopping there for the step.
    if (target * value < 0.0f) target = 0.0f;
    // From -0.1 toward 1 with dt 0.02, the target becomes 0 and the step 4 * 0.02 = 0.08, giving
    // -0.02; the next step stops at 0, and only then does it move right by 2.5 * 0.02 = 0.05.
    const float step = (target == 0.0f ? returnRate : rate) * dt;
    value = std::clamp(std::clamp(target, value - step, value + step), -1.0f, 1.0f);
}

void KeySteering::Describe(TypeRegistry& registry) {
    registry.Record<KeySteering>("KeySteering")
        .Field("rate", &KeySteering::rate)
        .Field("returnRate", &KeySteering::returnRate);
}

VehicleInputState VehicleInput::Read(float dt, KeySteering& keySteering) {
    keySteering.Step(KeyAxis(), dt);
    Of(Source::Keyboard) = Keys(keySteering.value);
    return Current();
}

VehicleInputState VehicleInput::Asked() { return Combined(Keys(KeyAxis())); }

float VehicleInput::KeyAxis() {
    const bool right = Input::GetKey(Key::Right) || Input::GetKey(Key::D);
    const bool left = Input::GetKey(Key::Left) || Input::GetKey(Key::A);
    return (right ? 1.0f : 0.0f) - (left ? 1.0f : 0.0f);
}

VehicleInputState VehicleInput::Keys(float steer) {
    auto held = [](Key a, Key b) { return Input::GetKey(a) || Input::GetKey(b); };
    VehicleInputState keys;
    keys.steer = steer;
    keys.throttle = held(Key::Up, Key::W) ? 1.0f : 0.0f;
    keys.brake = held(Key::Down, Key::S) ? 1.0f : 0.0f;
    keys.handbrake = Input::GetKey(Key::Space);
    return keys;
}

VehicleInputState VehicleInput::Combined(const VehicleInputState& keyboard) {
    std::array<VehicleInputState, static_cast<size_t>(Source::Count)> sources = _sources;
    sources[static_cast<size_t>(Source::Keyboard)] = keyboard;
    const bool anyHeld = std::any_of(sources.begin(), sources.end(), [](const auto& s) { return s.steerHeld; });
    VehicleInputState combined;
    for (const VehicleInputState& s : sources) {
        // A held wheel at 0.2 against keys at -1 steers 0.2; with no hand on it the two add up to
        // -0.8.
        if (!anyHeld || s.steerHeld) combined.steer += s.steer;
        combined.throttle = std::max(combined.throttle, std::clamp(s.throttle, 0.0f, 1.0f));
        combined.brake = std::max(combined.brake, std::clamp(s.brake, 0.0f, 1.0f));
        combined.handbrake = combined.handbrake || s.handbrake;
    }
    combined.steer = std::clamp(combined.steer, -1.0f, 1.0f);
    combined.steerHeld = anyHeld;
    return combined;
}

}  // namespace dd
