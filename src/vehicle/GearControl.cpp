// Flipping between first gear and reverse from the HUD gear button.
#include "vehicle/GearControl.h"

#include "common/SoundController.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/GameObject.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

namespace {

// Lever heights of the two gears; up and down are not quite symmetric.
constexpr float kForwardLeverY = 48.6f;
constexpr float kReverseLeverY = -48.1f;

// Looked up afresh on each call, so the button acts on whichever vehicle is active at that moment.
// Null without a scene manager or an active vehicle.
CarController* PlayerCar() {
    VehicleSceneManager* scene = VehicleSceneManager::Instance;
    return scene ? scene->activePlayerVehicle.Get() : nullptr;
}

}  // namespace

void GearControl::Start() {
    _button = GetComponent<GearButton>();
    if (!_button) {
        Log::Write("gear control: \"" + gameObject().name + "\" has no GearButton");
        return;
    }
    _listener = _button->onPress.AddListener([this] { ChangeGear(); });
}

// On the button, direction 0 means forward and 1 means reverse. From 0 a press asks the car for
// gear -1 and ShowGear stores 1; the next press reads that 1, asks for gear 0 and stores 0 again.
void GearControl::ChangeGear() {
    CarController* car = PlayerCar();
    GearButton* button = _button.Get();
    if (!car || !button) return;
    car->semiAutomaticGear = true;
    const bool toReverse = button->gearDirection == 0;
    car->ChangeGear(toReverse ? -1 : 0);
    car->neutralGear = false;
    ShowGear(*button, toReverse);
}

void GearControl::Update() {
    CarController* car = PlayerCar();
    GearButton* button = _button.Get();
    if (!car || !button) return;
    // Only a mismatch between car and button redraws, so the lever and the camera distance are not
    // rewritten every frame.
    if (car->reverseGear != (button->gearDirection == 1)) ShowGear(*button, car->reverseGear);
    // Reverse gear alone is silent: the signed speed must also be below -1, so -0.5 gives no beep
    // and -2 does.
    Beep(car->reverseGear && car->speed() < -1.0f);
}

// Update does not run while this is disabled, so a beep still sounding has to be ended here.
void GearControl::OnDisable() { Beep(false); }

// Expects a live scene manager, which it reads unchecked; both callers have already got a car
// through PlayerCar, and that needs one. The direction is stored even when there is no lever to
// move.
void GearControl::ShowGear(GearButton& button, bool reverse) {
    if (Transform* lever = button.gearHandle.Get())
        lever->SetLocalPosition(glm::vec3(lever->localPosition().x, reverse ? kReverseLeverY : kForwardLeverY, 0.0f));
    button.gearDirection = reverse ? 1 : 0;
    ChaseCamera* camera = VehicleSceneManager::Instance->activePlayerCamera.Get();
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (camera && manager)
        camera->SetCameraDistance(reverse ? manager->cameraReverseDistance : manager->cameraForwardDistance);
}

// Passes on changes only, so Update may call it every frame without restarting the sound. With no
// sound controller the flag keeps its old value, and a later call tries again.
void GearControl::Beep(bool on) {
    SoundController* sound = SoundController::Instance.Get();
    if (on == _beeping || !sound) return;
    _beeping = on;
    if (on) sound->PlayReverseSound();
    else sound->StopReverseSound();
}

void GearControl::Describe(TypeRegistry& registry) {
    registry.Component<GearControl>("GearControl")
        .Field("_button", &GearControl::_button)
        .Method("ChangeGear", &GearControl::ChangeGear);
}

}  // namespace dd
