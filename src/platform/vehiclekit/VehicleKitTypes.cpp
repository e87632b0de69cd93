// Registration of the vehicle kit's types, in order (each describes itself beside its class).
#include "platform/vehiclekit/VehicleKitTypes.h"

#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"
#include "platform/vehiclekit/GearButton.h"
#include "platform/vehiclekit/Pedal.h"
#include "platform/vehiclekit/Speedometer.h"
#include "platform/vehiclekit/SteeringWheel.h"
#include "platform/vehiclekit/Trailer.h"
#include "platform/vehiclekit/VehicleInput.h"
#include "platform/vehiclekit/VehicleSceneManager.h"
#include "platform/vehiclekit/WheelSettings.h"

namespace dd {

void RegisterVehicleKitTypes(TypeRegistry& registry) {
    WheelSettings::Describe(registry);
    KeySteering::Describe(registry);
    CarController::Describe(registry);
    ChaseCamera::Describe(registry);
    VehicleSceneManager::Describe(registry);
    Trailer::Describe(registry);
    GearButton::Describe(registry);
    // The on-screen controls that write the screen's slot of VehicleInput.
    SteeringWheel::Describe(registry);
    Speedometer::Describe(registry);
    Pedal::Describe(registry);
}

}  // namespace dd
