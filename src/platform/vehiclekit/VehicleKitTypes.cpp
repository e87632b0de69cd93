// Fields in declaration order and content-callable operations of the vehicle-kit components.
#include "platform/vehiclekit/VehicleKitTypes.h"

#include "platform/engine/physics/Collider.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/Pedal.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/Trailer.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/WheelSettings.h"

namespace dd {

void RegisterVehicleKitTypes(TypeRegistry& registry) {
    WheelSettings::Describe(registry);
    registry.Component<CarController>("CarController")
        .Field("mass", &CarController::mass)
        .Field("centerOfMass", &CarController::centerOfMass)
        .Field("wheels", &CarController::wheels)
        .Field("engineTorque", &CarController::engineTorque)
        .Field("torqueCurve", &CarController::torqueCurve)
        .Field("maxSpeed", &CarController::maxSpeed)
        .Field("reverseMaxSpeed", &CarController::reverseMaxSpeed)
        .Field("brakeForce", &CarController::brakeForce)
        .Field("handbrakeForce", &CarController::handbrakeForce)
        .Field("engineBrakeForce", &CarController::engineBrakeForce)
        .Field("maxSteerAngle", &CarController::maxSteerAngle)
        .Field("highSpeedSteerAngle", &CarController::highSpeedSteerAngle)
        .Field("steerSpeed", &CarController::steerSpeed)
        .Field("rollInfluence", &CarController::rollInfluence)
        .Field("gearCount", &CarController::gearCount)
        .Field("gearShiftTime", &CarController::gearShiftTime)
        .Field("hitch", &CarController::hitch)
        .Field("canControl", &CarController::canControl)
        .Field("engineRunning", &CarController::engineRunning)
        .Field("semiAutomaticGear", &CarController::semiAutomaticGear)
        .Field("neutralGear", &CarController::neutralGear)
        .Field("reverseGear", &CarController::reverseGear)
        .Field("changingGear", &CarController::changingGear)
        .Field("currentGear", &CarController::currentGear)
        .Field("steerInput", &CarController::steerInput)
        .Field("throttleInput", &CarController::throttleInput)
        .Field("brakeInput", &CarController::brakeInput)
        .Field("handbrakeInput", &CarController::handbrakeInput)
        .Method("ChangeGear", &CarController::ChangeGear)
        .Method("StopEngine", &CarController::StopEngine)
        .Method("StartEngine", &CarController::StartEngine)
        .Method("ToggleEngine", &CarController::ToggleEngine);
    registry.Component<ChaseCamera>("ChaseCamera")
        .Field("target", &ChaseCamera::target)
        .Field("mode", &ChaseCamera::mode)
        .Field("distance", &ChaseCamera::distance)
        .Field("topViewAngle", &ChaseCamera::topViewAngle)
        .Field("height", &ChaseCamera::height)
        .Field("lookAheadTime", &ChaseCamera::lookAheadTime)
        .Field("maxLookAhead", &ChaseCamera::maxLookAhead)
        .Field("smoothing", &ChaseCamera::smoothing)
        .Field("fieldOfView", &ChaseCamera::fieldOfView)
        .Field("autoFocus", &ChaseCamera::autoFocus)
        .Field("distanceChangeBusy", &ChaseCamera::distanceChangeBusy)
        .Method("SetTarget", &ChaseCamera::SetTarget)
        .Method("SetCameraDistance", &ChaseCamera::SetCameraDistance);
    registry.Component<VehicleSceneManager>("VehicleSceneManager")
        .Field("activePlayerVehicle", &VehicleSceneManager::activePlayerVehicle)
        .Field("activePlayerCamera", &VehicleSceneManager::activePlayerCamera)
        .Method("SetPlayerVehicle", &VehicleSceneManager::SetPlayerVehicle)
        .Method("SetPlayerCamera", &VehicleSceneManager::SetPlayerCamera);
    registry.Component<Trailer>("Trailer")
        .Field("attachTrigger", &Trailer::attachTrigger)
        .Field("wheels", &Trailer::wheels)
        .Field("truck", &Trailer::truck)
        .Field("maxSwingAngle", &Trailer::maxSwingAngle)
        .Field("maxPitchAngle", &Trailer::maxPitchAngle)
        .Method("Attach", &Trailer::Attach)
        .Method("Detach", &Trailer::Detach);
    registry.Component<GearButton>("GearButton")
        .Field("gearDirection", &GearButton::gearDirection)
        .Field("gearButton", &GearButton::gearButton)
        .Field("gearHandle", &GearButton::gearHandle)
        .Field("onPress", &GearButton::onPress)
        .Method("Press", &GearButton::Press);
    // The on-screen controls that write the screen's slot of VehicleInput.
    registry.Component<SteeringWheel>("SteeringWheel")
        .Field("maxAngle", &SteeringWheel::maxAngle)
        .Field("returnSpeed", &SteeringWheel::returnSpeed)
        .Field("rimMarker", &SteeringWheel::rimMarker)
        .Field("angle", &SteeringWheel::angle);
    registry.Component<Pedal>("Pedal").Field("pedal", &Pedal::pedal);
}

}  // namespace dd
