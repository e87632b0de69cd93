// A level's change of camera view.
#include "vehicle/CameraView.h"

#include "level/GamePlayManager.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "vehicle/VehicleControl.h"

namespace dd {

namespace {

// The reverse distance is for backing up: reverse selected on the driven car, whatever its gear index (first gear
// and reverse share index 0, and forward up-shifts raise it).
bool DrivenCarReversing(const GamePlayManager& manager) {
    const VehicleControl* vehicle = manager.currentVehicle.Get();
    const CarController* car = vehicle ? vehicle->carController.Get() : nullptr;
    return car && car->direction() < 0;
}

}  // namespace

void CameraView::SetCameraView() {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (!manager) return;
    manager->SetCameraDistances(cameraForwardDistance, cameraReverseDistance);
    if (ChaseCamera* camera = manager->playerCamera.Get()) {
        const float distance = DrivenCarReversing(*manager) ? cameraReverseDistance : cameraForwardDistance;
        StartCoroutine(camera->SetTopCameraView(distance, topCameraAngle));
    }
    Invoke(&CameraView::InvokeOnChangeView, 2.0f);
}

void CameraView::SetCameraViewAfterDelay(float delay) { Invoke(&CameraView::SetCameraView, delay); }

void CameraView::InvokeOnChangeView() { onChangeView.Invoke(); }

void CameraView::Describe(TypeRegistry& registry) {
    registry.Component<CameraView>("CameraView")
        .Field("cameraForwardDistance", &CameraView::cameraForwardDistance)
        .Field("cameraReverseDistance", &CameraView::cameraReverseDistance)
        .Field("topCameraAngle", &CameraView::topCameraAngle)
        .Field("onChangeView", &CameraView::onChangeView)
        .Method("SetCameraView", &CameraView::SetCameraView)
        .Method("SetCameraViewAfterDelay", &CameraView::SetCameraViewAfterDelay)
        .Method("InvokeOnChangeView", &CameraView::InvokeOnChangeView);
}

}  // namespace dd
