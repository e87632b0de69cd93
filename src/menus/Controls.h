// Controls: switches the HUD's parts as the level demands — steering and gear, the crane and cannon joystick and
// buttons, restart, settings, garage and sound buttons, the tutorial masks — and the task panel that shows each
// task text for two seconds, then keeps it in a small line. Uses Start (the garage button and the level's tutorial
// hint) and Update (the line shows once the closing panel is gone). Owned by the "HUD" menu object.
#pragma once

#include <string>

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/Ref.h"

namespace dd {

class Image;
class Text;
class TypeRegistry;

class Controls : public Behaviour {
public:
    Ref<GameObject> steering;    // the wheel; child "Mask"
    Ref<Image> steeringPicture;  // the wheel's drawn picture, the level's own
    Ref<GameObject> gear;        // child "Mask"
    Ref<GameObject> gas;         // the GAS pedal, which the hold-to-drive hint rings; child "Mask"
    Ref<GameObject> restartBtn;
    Ref<GameObject> settingsBtn;
    Ref<GameObject> garageBtn;
    Ref<GameObject> lifterJoystick;
    Ref<GameObject> lifterButtons;
    Ref<GameObject> actionBtn;
    Ref<GameObject> soundBtn;
    Ref<GameObject> taskUI;    // animator and child "TaskText"
    Ref<Text> taskText;        // found on first use
    Ref<GameObject> taskLine;  // the current task in small, shown while the panel is closed
    Ref<Text> taskLineText;    // on or under taskLine

    void Start() override;
    void Update() override;

    void EnableHud(bool flag);
    void EnableVehicleControls(bool flag);
    void EnableFireFighterControls(bool flag);
    void EnableLifterControls(bool flag);
    void SetControls(bool flag);
    void EnableSteering(bool flag);
    void EnableGear(bool flag);
    void EnableRestartBtn(bool flag);
    void EnableSettingBtn(bool flag);
    void EnableGarageButton(bool flag);
    void EnableLifterJoystick(bool flag);
    void EnableLifterButtons(bool flag);
    void EnableActionBtn(bool flag);
    void EnableSteeringMask(bool flag);
    void EnableGearMask(bool flag);
    void EnableGasMask(bool flag);
    void EnableTaskUI();
    void DisableTaskUI();
    void SetTaskText(std::string task);
    void SetSteeringSprite();

    static void Describe(TypeRegistry& registry);

private:
    bool _lineWaits = false;  // the panel is closing: the line shows once it is gone
};

// The gameplay scene's HUD controls, reached through SharedUI; null outside the gameplay scene.
Controls* HudControls();

}  // namespace dd
