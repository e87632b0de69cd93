// SoundSwell: a looping sound heard while something goes on (tyres sliding, a crane part moving), as loud as it goes
// on. The sound starts silent and swells toward its loudness; when the loudness falls to zero it dies away and stops
// once it is no longer heard, so neither end clicks. No callbacks: the owner calls SwellSound every frame.
#pragma once

namespace dd {

class AudioSource;

// Once a frame: glides `source`'s volume toward `loudness` (0 when nothing goes on), most of the way in `swell`
// seconds, playing it from silence when the loudness rises above zero with "Sound" on, stopping it once it has died
// away, or at once with "Sound" off.
void SwellSound(AudioSource& source, float loudness, bool soundOn, float swell);

}  // namespace dd
