// SettingsScript: the settings panel — three sliding switches for the stored "Sound", "Music" and "Vibration"
// flags, the master volume, and the back button that resumes the level.
// Uses OnEnable (arms the ad countdown, shows the switches). Owned by the "Settings" sub-menu object.
#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class RectTransform;
class Sprite;
class TypeRegistry;

class SettingsScript : public Behaviour {
public:
    std::vector<Ref<RectTransform>> buttons;  // 0 sound, 1 music, 2 vibration; each has "Bg" with "Pointer"
    float xAxisOnValue = 0.0f;                // knob x (anchored) when on
    float xAxisOffValue = 0.0f;               // knob x when off
    Sprite* bgOnSprite = nullptr;
    Sprite* bgOffSprite = nullptr;
    Sprite* pointerOnSprite = nullptr;
    Sprite* pointerOffSprite = nullptr;

    void OnEnable() override;

    void SoundToggle();
    void MusicToggle();
    void VibrationToggle();
    void BackBtnClicked();
    void RefreshSoundSettings();
    void RefreshMusicSettings();
    void RefreshVibrationSettings();
    void SetButtonsEffect(int index, std::string_view action);

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
