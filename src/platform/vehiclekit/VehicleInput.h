// VehicleInput: the one driving input (steering, throttle, brake, handbrake) that every car with can-control reads
// each physics step, combined from several sources: the keyboard (its steering eased, see KeySteering) and the
// on-screen controls (see the class). The on-screen wheel shows the combined steering as the car last read it.
// No callbacks; static state on the main thread, owned by no one.
#pragma once

#include <array>
#include <cstddef>

namespace dd {

class TypeRegistry;

struct VehicleInputState {
    float steer = 0.0f;     // -1 full left .. 1 full right
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1
    bool handbrake = false;
    bool steerHeld = false;  // a hand on the on-screen wheel: this steering wins over sources without one
};

// The keyboard's steering eases in and out, the way the on-screen wheel springs back: a held arrow turns it
// toward full lock at `rate`, and let go (or both arrows held) it goes back to straight at `returnRate`, both in
// full locks per second. Each reader keeps its own (a car, once per physics step), so readers do not add up.
struct KeySteering {
    float rate = 2.5f;        // a 0.1 s tap steers a quarter of the way; a 0.4 s hold reaches full lock
    float returnRate = 4.0f;  // from full lock back to straight in a quarter of a second
    float value = 0.0f;       // -1..1, the eased steering now (runtime)

    // Moves `value` toward `target` (-1, 0 or 1) over `dt` seconds.
    void Step(float target, float dt);
    static void Describe(TypeRegistry& registry);
};

// Every source writes its own slot and Read() combines them: steering adds up (clamped to -1..1, right
// positive) unless a source holds it (steerHeld), then only the held steering counts; throttle and brake take the
// strongest (0..1), the handbrake is on when any source holds it. The keyboard's slot is refilled from Input on every
// Read (arrows or WASD, space for the handbrake), its steering eased over `dt` by the reader's KeySteering; the
// on-screen controls write the Screen slot, each the field it owns: the gas pedal sets
// VehicleInput::Of(VehicleInput::Source::Screen).throttle to 1 while held and back to 0 on release.
class VehicleInput {
public:
    enum class Source { Keyboard, Screen, Count };

    // The slot of one source; controls write the fields they own. The keyboard's slot is overwritten by Read.
    static VehicleInputState& Of(Source source) { return _sources[static_cast<size_t>(source)]; }
    static VehicleInputState Read(float dt, KeySteering& keySteering);
    // The slots combined as they stand, the keyboard's as the driven car last read it: what the car steers with.
    static VehicleInputState Current() { return Combined(Of(Source::Keyboard)); }
    // What the controls ask for this moment, the keyboard's steering not eased; no slot is written.
    static VehicleInputState Asked();
    static void Reset() { _sources = {}; }

private:
    static VehicleInputState Keys(float steer);                            // the keys held now, with the given steering
    static float KeyAxis();                                                // -1, 0 or 1 from the arrows (or A and D)
    static VehicleInputState Combined(const VehicleInputState& keyboard);  // with this in the keyboard's slot

    static inline std::array<VehicleInputState, static_cast<size_t>(Source::Count)> _sources{};
};

}  // namespace dd
