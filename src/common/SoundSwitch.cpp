// Stopping and restarting a long-running sound with the "Sound" setting.
#include "common/SoundSwitch.h"

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/audio/AudioSource.h"

namespace dd {

// Play, Stop and Follow share one flag, _silenced, which lets Follow restart only a sound the
// setting held back, not one that its owner stopped.
bool SoundSwitch::SoundOn() { return PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Sound); }

void SoundSwitch::Follow(AudioSource& source, bool soundOn, bool fromSilence) {
    if (!soundOn && source.isPlaying()) {
        source.Stop();
        // Set only if the source was playing, so a sound that had already ended stays quiet.
        _silenced = true;
    } else if (soundOn && _silenced) {
        if (fromSilence) source.volume = 0.0f;
        source.Play();
        _silenced = false;
    }
}

void SoundSwitch::Play(AudioSource& source, bool soundOn) {
    if (soundOn) source.Play();
    _silenced = !soundOn;
}

void SoundSwitch::Stop(AudioSource& source) {
    source.Stop();
    _silenced = false;
}

}  // namespace dd
