// Flipping between first gear and reverse from the HUD gear button.
#include "vehicle/GearControl.h"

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

}  // namespace

void GearControl::Start() {
    _button = GetComponent<GearButton>();
    if (!_button) {
        Log::Write("gear control: \"" + gameObject().name + "\" has no GearButton");
        return;
    }
    _listener = _button->onPress.AddListener([this] { ChangeGear(); });
}

void GearControl::ChangeGear() {
    VehicleSceneManager* scene = VehicleSceneManager::Instance;
    CarController* car = scene ? scene->activePlayerVehicle.Get() : nullptr;
    GearButton* button = _button.Get();
    if (!car || !button) return;
    car->semiAutomaticGear = true;
    const bool toForward = button->gearDirection != 0;
    if (Transform* lever = button->gearHandle.Get())
        lever->SetLocalPosition(glm::vec3(lever->localPosition().x, toForward ? kForwardLeverY : kReverseLeverY, 0.0f));
    button->gearDirection = toForward ? 0 : 1;
    car->ChangeGear(toForward ? 0 : -1);
    car->neutralGear = false;
    ChaseCamera* camera = scene->activePlayerCamera.Get();
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (camera && manager)
        camera->SetCameraDistance(toForward ? manager->cameraForwardDistance : manager->cameraReverseDistance);
}

void GearControl::Describe(TypeRegistry& registry) {
    registry.Component<GearControl>("GearControl")
        .Field("_button", &GearControl::_button)
        .Method("ChangeGear", &GearControl::ChangeGear);
}

}  // namespace dd
