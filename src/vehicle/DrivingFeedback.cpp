// The crash sound, camera shake and vibration of a hit.
#include "vehicle/DrivingFeedback.h"

#include <algorithm>

#include "common/PlayerPrefsHandler.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/base/Vibration.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

namespace {

// A hit at this speed into an obstacle (m/s, about 55 km/h) plays the crash at full volume.
constexpr float kLoudestHit = 15.0f;

}  // namespace

void DrivingFeedback::Start() {
    if (CarController* car = carController.Get())
        _impacts = car->onImpact.Connect([this](float speed) { OnImpact(speed); });
}

bool DrivingFeedback::IsPlayerVehicle() const {
    const VehicleSceneManager* scene = VehicleSceneManager::Instance;
    return scene && carController && scene->activePlayerVehicle.Get() == carController.Get();
}

void DrivingFeedback::OnImpact(float speed) {
    AudioSource* crash = crashSource.Get();
    if (crash && PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Sound)) {
        crash->volume = std::clamp(speed / kLoudestHit, 0.2f, 1.0f);
        crash->Play();
    }
    if (!IsPlayerVehicle()) return;
    if (ChaseCamera* camera = VehicleSceneManager::Instance->activePlayerCamera.Get())
        camera->Shake(std::min(speed * crashShake, 0.5f));
    if (PlayerPrefsHandler::GetSoundControllerBool(PlayerPrefsHandler::Vibration)) Vibration::Vibrate();
}

void DrivingFeedback::Describe(TypeRegistry& registry) {
    registry.Component<DrivingFeedback>("DrivingFeedback")
        .Field("carController", &DrivingFeedback::carController)
        .Field("crashSource", &DrivingFeedback::crashSource)
        .Field("crashShake", &DrivingFeedback::crashShake)
        .Method("OnImpact", &DrivingFeedback::OnImpact);
}

}  // namespace dd
