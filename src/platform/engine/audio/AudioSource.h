// AudioSource: plays one clip at a time on its object (effects, music, engine and water sounds).
// Callbacks: OnEnable (playOnAwake), OnDisable and OnDestroy (stop), LateUpdate (hands volume, mute
// and loop changes to the playing voice). Owned by its object; the clip belongs to the resource cache.
#pragma once

#include "platform/engine/audio/AudioMixer.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class AudioClip;
class TypeRegistry;

class AudioSource : public Behaviour {
public:
    AudioClip* clip = nullptr;  // may be null
    float volume = 1.0f;        // 0..1, times the listener's master volume
    bool loop = false;
    bool mute = false;   // keeps playing, silently
    float pitch = 1.0f;  // playback speed, 0.1..4: 2 plays an octave up
    bool playOnAwake =
        false;  // start each time the source becomes enabled; off, since the game gates sounds on its settings

    // Plays `clip` from its start, replacing whatever this source was playing.
    void Play();
    void Stop();
    // Until a clip without loop has played to its end, or Stop.
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

    static void Describe(TypeRegistry& registry);

private:
    float Gain() const { return mute ? 0.0f : volume; }

    VoiceId _voice;
    float Pitch() const;  // pitch within its range

    float _gain = 0.0f;  // what the voice was last given
    bool _loop = false;
    float _pitch = 1.0f;
};

}  // namespace dd
