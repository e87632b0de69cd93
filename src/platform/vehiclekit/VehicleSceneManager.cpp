// VehicleSceneManager's fields and operations for content.
#include "platform/vehiclekit/VehicleSceneManager.h"

#include "platform/engine/object/TypeRegistry.h"

namespace dd {

// Registers the two player references and their setters under text names, so they can be reached
// by name. Instance isn't registered, since Awake sets it at run time.
void VehicleSceneManager::Describe(TypeRegistry& registry) {
    registry.Component<VehicleSceneManager>("VehicleSceneManager")
        .Field("activePlayerVehicle", &VehicleSceneManager::activePlayerVehicle)
        .Field("activePlayerCamera", &VehicleSceneManager::activePlayerCamera)
        .Method("SetPlayerVehicle", &VehicleSceneManager::SetPlayerVehicle)
        .Method("SetPlayerCamera", &VehicleSceneManager::SetPlayerCamera);
}

}  // namespace dd
