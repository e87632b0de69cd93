// The settings panel: flipping and showing the three stored flags, the master volume, and the way back to the level.
// The master volume is set only here, when a switch refreshes, and is 0 only while both sound and music are off.
// The music itself is started and stopped by the music switch through the sound controller.
#include "settings/SettingsScript.h"

#include "ads/AdsCaller.h"
#include "common/PlayerPrefsHandler.h"
#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "menus/GamePlayUIManager.h"
#include "menus/SharedUI.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/base/Vibration.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Sprite.h"

namespace dd {
namespace {

constexpr std::string_view kSound = PlayerPrefsHandler::Sound;
constexpr std::string_view kMusic = PlayerPrefsHandler::Music;
constexpr std::string_view kVibration = PlayerPrefsHandler::Vibration;
constexpr float kPointerY = -5.0f;  // the knob's anchored y in both positions

bool Flag(std::string_view key) { return PlayerPrefsHandler::GetSoundControllerBool(key); }

void Flip(std::string_view key) { PlayerPrefsHandler::SetSoundControllerBool(key, !Flag(key)); }

SoundController* Sound() { return SoundController::Instance.Get(); }

Image* ImageAt(Transform& button, std::string_view path) {
    Transform* found = button.Find(path);
    return found ? found->GetComponent<Image>() : nullptr;
}

void Click() {
    if (SoundController* sound = Sound()) sound->PlayBtnClickSound();
}

}  // namespace

void SettingsScript::OnEnable() {
    if (AdsCaller* ads = AdsCaller::Instance.Get()) ads->StartAdTimer(20.0f);
    RefreshSoundSettings();
    RefreshMusicSettings();
    RefreshVibrationSettings();
}

void SettingsScript::SoundToggle() {
    Click();  // before the flip, so turning sound off still clicks
    Flip(kSound);
    if (SoundController* sound = Sound(); sound && !Flag(kSound)) sound->StopReverseSound();  // it loops
    RefreshSoundSettings();
}

void SettingsScript::MusicToggle() {
    Click();
    const bool wasOn = Flag(kMusic);
    PlayerPrefsHandler::SetSoundControllerBool(kMusic, !wasOn);
    if (SoundController* sound = Sound()) {
        if (wasOn) sound->MuteBackgroundMusic();
        else sound->PlayBackgroundMusic();
    }
    RefreshMusicSettings();
}

// The device buzzes on every tap, turning vibration off included, so the player feels what the switch does.
void SettingsScript::VibrationToggle() {
    Click();
    Vibration::Vibrate();
    Flip(kVibration);
    RefreshVibrationSettings();
}

void SettingsScript::BackBtnClicked() {
    Click();
    AdsCaller* ads = AdsCaller::Instance.Get();
    if (ads) ads->DestroyRectBanner();
    if (GamePlayManager* flow = GamePlayManager::Instance.Get()) flow->SetGameToPlay(0);
    if (SharedUI* menus = SharedUI::Instance.Get())
        if (GamePlayUIManager* gameplay = menus->gamePlayUIManager.Get())
            gameplay->OpenSpecialMenu(PlayerPrefsHandler::CurrencyCounter);
    if (ads) ads->ShowTimerAd();
    gameObject().SetActive(false);
}

void SettingsScript::RefreshSoundSettings() {
    if (Flag(kSound)) {
        AudioListener::SetVolume(1.0f);
        SetButtonsEffect(0, "on");
        return;
    }
    if (!Flag(kMusic)) AudioListener::SetVolume(0.0f);
    SetButtonsEffect(0, "off");
}

void SettingsScript::RefreshMusicSettings() {
    if (Flag(kMusic)) {
        AudioListener::SetVolume(1.0f);
        SetButtonsEffect(1, "on");
        return;
    }
    if (!Flag(kSound)) AudioListener::SetVolume(0.0f);
    SetButtonsEffect(1, "off");
}

void SettingsScript::RefreshVibrationSettings() { SetButtonsEffect(2, Flag(kVibration) ? "on" : "off"); }

// A switch missing from the list, or without its "Bg" image or "Bg/Pointer" knob, is left as it is.
void SettingsScript::SetButtonsEffect(int index, std::string_view action) {
    if (index < 0 || index >= static_cast<int>(buttons.size()) || !buttons[index]) return;
    const bool on = action == "on";
    Transform& button = buttons[index]->gameObject().transform();
    if (Image* bg = ImageAt(button, "Bg")) bg->sprite = on ? bgOnSprite : bgOffSprite;
    if (Image* pointer = ImageAt(button, "Bg/Pointer")) {
        pointer->sprite = on ? pointerOnSprite : pointerOffSprite;
        if (auto* rect = pointer->GetComponent<RectTransform>())
            rect->anchoredPosition = {on ? xAxisOnValue : xAxisOffValue, kPointerY};
    }
}

void SettingsScript::Describe(TypeRegistry& registry) {
    using S = SettingsScript;
    registry.Component<S>("SettingsScript")
        .Field("buttons", &S::buttons)
        .Required()
        .Field("xAxisOnValue", &S::xAxisOnValue)
        .Field("xAxisOffValue", &S::xAxisOffValue)
        .Field("bgOnSprite", &S::bgOnSprite)
        .Field("bgOffSprite", &S::bgOffSprite)
        .Field("pointerOnSprite", &S::pointerOnSprite)
        .Field("pointerOffSprite", &S::pointerOffSprite)
        .Method("SoundToggle", &S::SoundToggle)
        .Method("MusicToggle", &S::MusicToggle)
        .Method("VibrationToggle", &S::VibrationToggle)
        .Method("BackBtnClicked", &S::BackBtnClicked)
        .Method("RefreshSoundSettings", &S::RefreshSoundSettings)
        .Method("RefreshMusicSettings", &S::RefreshMusicSettings)
        .Method("RefreshVibrationSettings", &S::RefreshVibrationSettings);
}

}  // namespace dd
