// SoundController: the one global player of interface sounds and background music, every sound gated on the stored
// "Sound" flag and the music on "Music" as well. Uses Awake (the first one registers, survives scene loads and starts
// the music; later ones do nothing). Owned by its object in the splash scene.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class AudioClip;
class AudioSource;
class TypeRegistry;

class SoundController : public Behaviour {
public:
    static inline Ref<SoundController> Instance;
    AudioClip* btnClickSound = nullptr;
    AudioClip* backgroundMusic = nullptr;
    AudioClip* gameCompleteSound = nullptr;
    AudioClip* gameOverSound = nullptr;
    AudioClip* parkingSound = nullptr;
    AudioClip* buySound = nullptr;
    Ref<AudioSource> soundAudioSource;      // one-shot effects, one at a time
    Ref<AudioSource> bgAudioSource;         // background music
    Ref<AudioSource> specialBgAudioSource;  // the reversing beep, with its own clip

    void Awake() override;

    void PlayBtnClickSound();
    void PlayGameCompleteSound();
    void PlayGameOverSound();
    void PlayParkingSound();
    void PlayBuySound();
    void PlayBackgroundMusic();
    void PlayGamePlayBackgroundMusic();
    void MuteBackgroundMusic();
    void MuteSound();
    void PlayReverseSound();
    void StopReverseSound();
    void SetVolumeReverseSound(float vol);

    static void Describe(TypeRegistry& registry);

private:
    void PlayEffect(AudioClip* clip);  // restarts the playing effect instead when one is still playing
};

}  // namespace dd
