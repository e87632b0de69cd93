// The HUD's switches: which controls the level's current task needs, the tutorial masks and the task panel.
#include "menus/Controls.h"

#include "level/GamePlayManager.h"
#include "level/LevelBasedParams.h"
#include "menus/GamePlayUIManager.h"
#include "menus/SharedUI.h"
#include "menus/Tutorial.h"
#include "platform/engine/anim/Animator.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "vehicle/VehicleControl.h"

namespace dd {
namespace {

// EnableTaskUI compares with this name and DisableTaskUI plays it, so it must match the state's
// name in the panel's animator exactly.
constexpr std::string_view kCloseTaskUI = "CloseTaskUI";  // the task panel's closing state, which hides it

// An empty reference is skipped, so a HUD may leave out controls it does not have.
void Show(const Ref<GameObject>& object, bool flag) {
    if (GameObject* o = object.Get()) o->SetActive(flag);
}

// The mask is found by the child name "Mask" on each call. A control without such a child is left
// as it is.
void ShowMask(const Ref<GameObject>& control, bool flag) {
    if (!control) return;
    if (Transform* mask = control->transform().Find("Mask")) mask->gameObject().SetActive(flag);
}

LevelBasedParams* CurrentLevel() {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    return manager ? manager->currentLevel.Get() : nullptr;
}

}  // namespace

// Null as soon as one link is missing: the shared UI, its gameplay manager or that manager's
// controls. Callers must test the result, as the level's hooks do.
Controls* HudControls() {
    SharedUI* menus = SharedUI::Instance.Get();
    GamePlayUIManager* gameplay = menus ? menus->gamePlayUIManager.Get() : nullptr;
    return gameplay ? gameplay->controls.Get() : nullptr;
}

void Controls::Start() {
    // The HUD is first shown by the level start, so the level is loaded by now.
    LevelBasedParams* level = CurrentLevel();
    if (!level) return;
    EnableGarageButton(level->haveGarage);
    if (Tutorial* tutorial = GetComponent<Tutorial>()) tutorial->ShowTutorial(level->GetTutorialType());
}

void Controls::EnableHud(bool flag) { gameObject().SetActive(flag); }

void Controls::EnableVehicleControls(bool flag) {
    Show(steering, flag);
    Show(gear, flag);
}

// The joystick takes the place of steering and gear, so exactly one of the two sets is switched
// on. The action button is not touched: after EnableLifterControls(true), passing false here hides
// the joystick but leaves that button showing.
void Controls::EnableFireFighterControls(bool flag) {
    EnableVehicleControls(!flag);
    Show(lifterJoystick, flag);
}

void Controls::EnableLifterControls(bool flag) {
    EnableVehicleControls(!flag);
    Show(lifterJoystick, flag);
    Show(actionBtn, flag);
}

// True shows the driving set (steering, gear, restart) and hides settings and garage; false does
// the reverse.
void Controls::SetControls(bool flag) {
    EnableVehicleControls(flag);
    Show(restartBtn, flag);
    Show(settingsBtn, !flag);
    Show(garageBtn, !flag);
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    VehicleControl* vehicle = manager ? manager->currentVehicle.Get() : nullptr;
    // For a vehicle without an audio source the sound button keeps its present state, whichever
    // way the flag goes.
    if (vehicle && vehicle->HaveAudioSource()) Show(soundBtn, flag);
}

void Controls::EnableSteering(bool flag) { Show(steering, flag); }
void Controls::EnableGear(bool flag) { Show(gear, flag); }
void Controls::EnableRestartBtn(bool flag) { Show(restartBtn, flag); }
void Controls::EnableSettingBtn(bool flag) { Show(settingsBtn, flag); }
void Controls::EnableGarageButton(bool flag) { Show(garageBtn, flag); }
void Controls::EnableLifterJoystick(bool flag) { Show(lifterJoystick, flag); }
void Controls::EnableLifterButtons(bool flag) { Show(lifterButtons, flag); }
void Controls::EnableActionBtn(bool flag) { Show(actionBtn, flag); }
void Controls::EnableSteeringMask(bool flag) { ShowMask(steering, flag); }
void Controls::EnableGearMask(bool flag) { ShowMask(gear, flag); }
// Only the mask is switched; no method here shows or hides the gas control itself.
void Controls::EnableGasMask(bool flag) { ShowMask(gas, flag); }

void Controls::EnableTaskUI() {
    // A text arriving while the panel closes would go with it: shown afresh, the panel opens again.
    Animator* animator = taskUI ? taskUI->GetComponent<Animator>() : nullptr;
    if (animator && animator->currentStateName() == kCloseTaskUI) Show(taskUI, false);
    Show(taskUI, true);
    Show(taskLine, false);
    // Cancels a takeover still pending from an earlier closing, so the line stays hidden until the
    // next DisableTaskUI.
    _lineWaits = false;
    // Not cancelled by a later text: each showing closes the panel 2 s after itself.
    Invoke(&Controls::DisableTaskUI, 2.0f);
}

void Controls::DisableTaskUI() {
    // The line takes over once the closing panel is gone (Update), so the text never shows twice.
    _lineWaits = true;
    // The flag is already set by now, so a HUD without a panel still gets its line at the next
    // Update. A HUD with a panel needs an Animator on it: the closing state is what deactivates
    // the panel, and Update waits for that.
    if (!taskUI) return;
    if (Animator* animator = taskUI->GetComponent<Animator>()) animator->Play(kCloseTaskUI);
}

void Controls::Update() {
    // Polls the panel's own active flag, because the animation ends the closing and nothing calls
    // back here.
    if (!_lineWaits || (taskUI && taskUI->activeSelf())) return;
    // Cleared before showing, so the line is switched on once per closing and not every frame.
    _lineWaits = false;
    Show(taskLine, true);
}

void Controls::SetTaskText(std::string task) {
    // Looks up the label by child name only when content left taskText empty, then keeps it for
    // later calls.
    if (!taskText && taskUI)
        if (Transform* label = taskUI->transform().Find("TaskText"))
            taskText = label->gameObject().GetComponent<Text>();
    // Both places get the text now, so the line already holds the right task when it replaces the
    // panel.
    if (Text* line = taskLineText.Get()) line->SetText(task);
    if (Text* label = taskText.Get()) label->SetText(task);
}

void Controls::SetSteeringSprite() {
    LevelBasedParams* level = CurrentLevel();
    // Needs both a level and a picture. A level without a steering sprite still assigns its null,
    // which replaces whatever sprite the image had.
    if (Image* image = steeringPicture.Get(); level && image) image->sprite = level->steeringSprite;
}

// Content binds to these strings, so they must stay the same when a member is renamed.
void Controls::Describe(TypeRegistry& registry) {
    registry.Component<Controls>("Controls")
        .Field("steering", &Controls::steering)
        .Field("steeringPicture", &Controls::steeringPicture)
        .Field("gear", &Controls::gear)
        .Field("gas", &Controls::gas)
        .Field("restartBtn", &Controls::restartBtn)
        .Field("settingsBtn", &Controls::settingsBtn)
        .Field("garageBtn", &Controls::garageBtn)
        .Field("lifterJoystick", &Controls::lifterJoystick)
        .Field("lifterButtons", &Controls::lifterButtons)
        .Field("actionBtn", &Controls::actionBtn)
        .Field("soundBtn", &Controls::soundBtn)
        .Field("taskUI", &Controls::taskUI)
        .Field("taskText", &Controls::taskText)
        .Field("taskLine", &Controls::taskLine)
        .Field("taskLineText", &Controls::taskLineText)
        .Method("EnableHud", &Controls::EnableHud)
        .Method("EnableVehicleControls", &Controls::EnableVehicleControls)
        .Method("EnableFireFighterControls", &Controls::EnableFireFighterControls)
        .Method("EnableLifterControls", &Controls::EnableLifterControls)
        .Method("SetControls", &Controls::SetControls)
        .Method("EnableSteering", &Controls::EnableSteering)
        .Method("EnableGear", &Controls::EnableGear)
        .Method("EnableRestartBtn", &Controls::EnableRestartBtn)
        .Method("EnableSettingBtn", &Controls::EnableSettingBtn)
        .Method("EnableGarageButton", &Controls::EnableGarageButton)
        .Method("EnableLifterJoystick", &Controls::EnableLifterJoystick)
        .Method("EnableLifterButtons", &Controls::EnableLifterButtons)
        .Method("EnableActionBtn", &Controls::EnableActionBtn)
        .Method("EnableSteeringMask", &Controls::EnableSteeringMask)
        .Method("EnableGearMask", &Controls::EnableGearMask)
        .Method("EnableGasMask", &Controls::EnableGasMask)
        .Method("EnableTaskUI", &Controls::EnableTaskUI)
        .Method("DisableTaskUI", &Controls::DisableTaskUI)
        .Method("SetTaskText", &Controls::SetTaskText)
        .Method("SetSteeringSprite", &Controls::SetSteeringSprite);
}

}  // namespace dd
