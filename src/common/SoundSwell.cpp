// Swelling a looping sound in and letting it die away.
#include "common/SoundSwell.h"

#include <cmath>

#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Time.h"

namespace dd {

namespace {

constexpr float kSilent = 0.01f;  // a volume below this is not heard

}  // namespace

void SwellSound(AudioSource& source, float loudness, bool soundOn, float swell) {
    const bool playing = source.isPlaying();
    if (loudness > 0.0f && soundOn && !playing) {
        source.volume = 0.0f;
        source.Play();
    } else if (playing && (!soundOn || (loudness <= 0.0f && source.volume < kSilent))) {
        source.Stop();
    }
    source.volume += (loudness - source.volume) * (1.0f - std::exp(-Time::deltaTime / swell));
}

}  // namespace dd
