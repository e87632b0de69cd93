// Vibration: one short buzz of the device, through SDL's haptics (a phone's vibrator, a game pad's
// rumble); without a haptic device, and in headless runs and tests, one log line instead.
// Main thread only; the device is opened on first use and kept for the run.
#pragma once

namespace dd {

class Vibration {
public:
    // Look for a haptic device; off until the windowed program turns it on.
    static inline bool useHaptics = false;

    static void Vibrate();
};

}  // namespace dd
