// The global sound player: effects on one source, music on another, the reversing beep on a third.
// Every start is gated on the stored "Sound" flag (the music on "Music" too), read at each call. Its sources must
// already be active when it wakes (on objects earlier in the tree than the controller), or the music cannot start.
#include "settings/SoundController.h"

#include "level/PlayerPrefsHandler.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/engine/scene/World.h"

namespace dd {
namespace {

constexpr float kMenuMusicVolume = 0.6f;
constexpr float kGamePlayMusicVolume = 0.3f;

bool SoundOn() { return PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Sound); }

// Music needs both switches: "Sound" silences everything, "Music" the music alone.
bool MusicOn() { return SoundOn() && PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Music); }

}  // namespace

void SoundController::Awake() {
    if (Instance) return;  // the splash scene's controller is already running
    Instance = this;
    DontDestroyOnLoad(gameObject());
    PlayBackgroundMusic();
}

void SoundController::PlayBtnClickSound() {
    if (!SoundOn()) return;
    soundAudioSource->clip = btnClickSound;
    soundAudioSource->Play();
}

void SoundController::PlayGameCompleteSound() { PlayEffect(gameCompleteSound); }

void SoundController::PlayGameOverSound() { PlayEffect(gameOverSound); }

void SoundController::PlayParkingSound() { PlayEffect(parkingSound); }

void SoundController::PlayBuySound() { PlayEffect(buySound); }

void SoundController::PlayEffect(AudioClip* clip) {
    if (!SoundOn()) return;
    if (!soundAudioSource->isPlaying()) soundAudioSource->clip = clip;
    soundAudioSource->Play();
}

void SoundController::PlayBackgroundMusic() {
    if (!MusicOn()) return;
    bgAudioSource->clip = backgroundMusic;
    bgAudioSource->volume = kMenuMusicVolume;
    if (!bgAudioSource->isPlaying()) bgAudioSource->Play();
}

void SoundController::PlayGamePlayBackgroundMusic() {
    if (SoundOn()) bgAudioSource->volume = kGamePlayMusicVolume;
}

void SoundController::MuteBackgroundMusic() {
    bgAudioSource->clip = nullptr;
    bgAudioSource->Stop();
}

void SoundController::MuteSound() { soundAudioSource->Stop(); }

void SoundController::PlayReverseSound() {
    if (SoundOn() && !specialBgAudioSource->isPlaying()) specialBgAudioSource->Play();
}

// Not gated: the beep loops, so a stop that waited for sound to be on would leave it beeping for good.
void SoundController::StopReverseSound() {
    if (AudioSource* beep = specialBgAudioSource.Get()) beep->Stop();
}

void SoundController::SetVolumeReverseSound(float vol) { specialBgAudioSource->volume = vol; }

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
        .Field("bgAudioSource", &S::bgAudioSource)
        .Field("specialBgAudioSource", &S::specialBgAudioSource)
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
