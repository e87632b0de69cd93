// SoundSwitch: keeps one long-running sound (an engine, the water cannon, a winch) in step with the "Sound" setting:
// switched off, the playing sound stops at once; switched on again, it plays again if it was meant to go on. A sound
// started while "Sound" is off waits and plays as soon as the setting is switched on. No callbacks: its owner calls
// Follow every frame. Owned by the component that plays the sound.
#pragma once

namespace dd {

class AudioSource;

class SoundSwitch {
public:
    // The stored "Sound" setting.
    static bool SoundOn();

    // Once a frame: stops `source` while "Sound" is off, plays it again once it is on; `fromSilence` plays it again
    // at volume 0, for an owner that swells it back to its loudness.
    void Follow(AudioSource& source, bool soundOn, bool fromSilence = false);
    // Plays `source` now with "Sound" on, or as soon as it is switched on.
    void Play(AudioSource& source, bool soundOn);
    // Stops `source` for good: switching "Sound" on again does not bring it back.
    void Stop(AudioSource& source);

private:
    bool _silenced = false;  // meant to play, but stopped (or held) because "Sound" is off
};

}  // namespace dd
