// The global sound player: effects on one source, music on another, the reversing beep on a third.
// Every start is gated on the stored "Sound" flag (the music on "Music" too), read at each call. Its sources must
// already be active when it wakes (on objects earlier in the tree than the controller), or the music cannot start.
#include "common/SoundController.h"

#include "common/PlayerPrefsHandler.h"
#include "common/SoundSwitch.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"

namespace dd {
namespace {

constexpr float kMenuMusicVolume = 0.6f;
constexpr float kGamePlayMusicVolume = 0.3f;

// Music needs both switches: "Sound" silences everything, "Music" the music alone.
bool MusicOn() {
    return SoundSwitch::SoundOn() && PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Music);
}

}  // namespace

void SoundController::Awake() {
    if (Instance) return;  // the splash scene's controller is already running
    Instance = this;
    DontDestroyOnLoad(gameObject());
    PlayBackgroundMusic();
}

// Each operation works on the source it names and does nothing without it: the content check reports a missing one.
void SoundController::PlayBtnClickSound() {
    AudioSource* effects = soundAudioSource.Get();
    if (!effects || !SoundSwitch::SoundOn()) return;
    effects->clip = btnClickSound;
    effects->Play();
}

void SoundController::PlayGameCompleteSound() { PlayEffect(gameCompleteSound); }

void SoundController::PlayGameOverSound() { PlayEffect(gameOverSound); }

void SoundController::PlayParkingSound() { PlayEffect(parkingSound); }

void SoundController::PlayBuySound() { PlayEffect(buySound); }

void SoundController::PlayEffect(AudioClip* clip) {
    AudioSource* effects = soundAudioSource.Get();
    if (!effects || !SoundSwitch::SoundOn()) return;
    if (!effects->isPlaying()) effects->clip = clip;
    effects->Play();
}

void SoundController::PlayBackgroundMusic() {
    AudioSource* music = bgAudioSource.Get();
    if (!music || !MusicOn()) return;
    music->clip = backgroundMusic;
    music->volume = kMenuMusicVolume;
    if (!music->isPlaying()) music->Play();
}

void SoundController::PlayGamePlayBackgroundMusic() {
    if (AudioSource* music = bgAudioSource.Get(); music && SoundSwitch::SoundOn()) music->volume = kGamePlayMusicVolume;
}

void SoundController::MuteBackgroundMusic() {
    if (AudioSource* music = bgAudioSource.Get()) {
        music->clip = nullptr;
        music->Stop();
    }
}

void SoundController::MuteSound() {
    if (AudioSource* effects = soundAudioSource.Get()) effects->Stop();
}

void SoundController::PlayReverseSound() {
    AudioSource* beep = specialBgAudioSource.Get();
    if (beep && SoundSwitch::SoundOn() && !beep->isPlaying()) beep->Play();
}

// Not gated: the beep loops, so a stop that waited for sound to be on would leave it beeping for good.
void SoundController::StopReverseSound() {
    if (AudioSource* beep = specialBgAudioSource.Get()) beep->Stop();
}

void SoundController::SetVolumeReverseSound(float vol) {
    if (AudioSource* beep = specialBgAudioSource.Get()) beep->volume = vol;
}

void SoundController::Describe(TypeRegistry& registry) {
    using S = SoundController;
    registry.Component<S>("SoundController")
        .Field("btnClickSound", &S::btnClickSound)
        .Field("backgroundMusic", &S::backgroundMusic)
        .Field("gameCompleteSound", &S::gameCompleteSound)
        .Field("gameOverSound", &S::gameOverSound)
        .Field("parkingSound", &S::parkingSound)
        .Field("buySound", &S::buySound)
        .Field("soundAudioSource", &S::soundAudioSource)
        .Required()
        .Field("bgAudioSource", &S::bgAudioSource)
        .Required()
        .Field("specialBgAudioSource", &S::specialBgAudioSource)
        .Required()
        .Method("PlayBtnClickSound", &S::PlayBtnClickSound)
        .Method("PlayGameCompleteSound", &S::PlayGameCompleteSound)
        .Method("PlayGameOverSound", &S::PlayGameOverSound)
        .Method("PlayParkingSound", &S::PlayParkingSound)
        .Method("PlayBuySound", &S::PlayBuySound)
        .Method("PlayBackgroundMusic", &S::PlayBackgroundMusic)
        .Method("PlayGamePlayBackgroundMusic", &S::PlayGamePlayBackgroundMusic)
        .Method("MuteBackgroundMusic", &S::MuteBackgroundMusic)
        .Method("MuteSound", &S::MuteSound)
        .Method("PlayReverseSound", &S::PlayReverseSound)
        .Method("StopReverseSound", &S::StopReverseSound)
        .Method("SetVolumeReverseSound", &S::SetVolumeReverseSound);
}

}  // namespace dd
