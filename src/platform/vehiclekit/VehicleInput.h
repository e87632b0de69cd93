// VehicleInput: the one driving input (steering, throttle, brake, handbrake) that every car with can-control reads
// each physics step, combined from several sources: the keyboard and the on-screen controls (see the class).
// No callbacks; static state on the main thread, owned by no one.
#pragma once

#include <array>
#include <cstddef>

namespace dd {

struct VehicleInputState {
    float steer = 0.0f;     // -1 full left .. 1 full right
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    bool handbrake = false;
};

// Every source writes its own slot and Read() combines them: steering adds up (clamped to -1..1, right
// positive), throttle and brake take the strongest (0..1), the handbrake is on when any source holds it.
// The keyboard's slot is refilled from Input on every Read (arrows or WASD, space for the handbrake); the
// on-screen controls write the Screen slot, each the field it owns: the gas pedal sets
// VehicleInput::Of(VehicleInput::Source::Screen).throttle to 1 while held and back to 0 on release.
class VehicleInput {
public:
    enum class Source { Keyboard, Screen, Count };

    // The slot of one source; controls write the fields they own. The keyboard's slot is overwritten by Read.
    static VehicleInputState& Of(Source source) { return _sources[static_cast<size_t>(source)]; }
    static VehicleInputState Read();
    static void Reset() { _sources = {}; }

private:
    static inline std::array<VehicleInputState, static_cast<size_t>(Source::Count)> _sources{};
};

}  // namespace dd
