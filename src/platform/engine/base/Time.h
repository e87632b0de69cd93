// Time: the clocks of the current frame, published by the world at the start of each frame.
// Game time is scaled by timeScale and advances in fixed steps inside FixedUpdate; real time never
// stops (it is a virtual clock in headless runs, so long waits take no wall time).
#pragma once

namespace dd {

struct Time {
    static inline float deltaTime = 0.0f;          // seconds of game time this frame (fixed step inside FixedUpdate)
    static inline float unscaledDeltaTime = 0.0f;  // seconds of real time this frame, before the time scale
    static inline float fixedDeltaTime = 0.02f;    // seconds per physics step
    static inline float timeScale = 1.0f;          // 0 pauses game time; written by game code
    static inline float time = 0.0f;               // seconds of game time since start
    static inline double timeAsDouble = 0.0;
    static inline float realtimeSinceStartup = 0.0f;
    static inline double realtimeSinceStartupAsDouble = 0.0;
    static inline int frameCount = 0;
    static inline float maximumDeltaTime =
        0.3333333f;  // longest game step of one frame, so a stall cannot explode physics

    // The clocks of a run that has not begun: zero, at the normal time scale (fixed and maximum steps stay).
    static void Reset() {
        time = realtimeSinceStartup = deltaTime = unscaledDeltaTime = 0.0f;
        timeAsDouble = realtimeSinceStartupAsDouble = 0.0;
        timeScale = 1.0f;
        frameCount = 0;
    }
};

}  // namespace dd
