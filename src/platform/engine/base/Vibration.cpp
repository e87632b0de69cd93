// Opening the first haptic device that can rumble, once.
#include "platform/engine/base/Vibration.h"

#include <SDL.h>

#include "platform/engine/base/Log.h"

namespace dd {
namespace {

// Vibrate searches for a haptic device at most once and then reuses the handle it found. The
// search keeps the first device that both opens and accepts rumble, closing those that open but
// cannot rumble. When there is no device, or playing fails, a log line takes the place of the
// buzz.
SDL_Haptic* OpenHaptic() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic && SDL_HapticRumbleInit(haptic) == 0) return haptic;
        if (haptic) SDL_HapticClose(haptic);
    }
    return nullptr;
}

}  // namespace

void Vibration::Vibrate() {
    static SDL_Haptic* haptic = nullptr;
    static bool looked = false;
    if (useHaptics && !looked) {
        // Set before the search, so a failed one is not repeated on each call; while useHaptics is
        // off it stays false, and turning that on later still triggers the search.
        looked = true;
        haptic = OpenHaptic();
    }
    if (haptic && SDL_HapticRumblePlay(haptic, 0.8f, 250) == 0) return;
    Log::Write("vibrate: no haptic device");
}

}  // namespace dd
