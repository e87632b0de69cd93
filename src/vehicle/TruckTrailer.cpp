// The game's end of a trailer attach: the hook, the towing distances and the towing view.
#include "vehicle/TruckTrailer.h"

#include "level/GamePlayManager.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/VehicleSceneManager.h"

namespace dd {

// Answers a completed hitch in a fixed order: the hook, then the stored camera distances, then the
// move to the towing view. The hook fires even with setCameraViewOnAttach off, which skips only
// the camera steps. Each camera step is left out on its own when its manager or camera is absent.
void TruckTrailer::OnAttached() {
    onAttach.Invoke();
    if (!setCameraViewOnAttach) return;
    if (GamePlayManager* manager = GamePlayManager::Instance.Get())
        manager->SetCameraDistances(topForwardCameraDistance, topReverseCameraDistance);
    VehicleSceneManager* scene = VehicleSceneManager::Instance;
    ChaseCamera* camera = scene ? scene->activePlayerCamera.Get() : nullptr;
    // A camera with autoFocus off keeps its present view, though the new distances have already
    // been handed over.
    if (camera && camera->autoFocus) StartCoroutine(camera->SetTopCameraView(topForwardCameraDistance, topCameraAngle));
}

void TruckTrailer::Describe(TypeRegistry& registry) {
    registry.Component<TruckTrailer, Trailer>("TruckTrailer")
        .Field("setCameraViewOnAttach", &TruckTrailer::setCameraViewOnAttach)
        .Field("topForwardCameraDistance", &TruckTrailer::topForwardCameraDistance)
        .Field("topReverseCameraDistance", &TruckTrailer::topReverseCameraDistance)
        .Field("topCameraAngle", &TruckTrailer::topCameraAngle)
        .Field("onAttach", &TruckTrailer::onAttach);
}

}  // namespace dd
