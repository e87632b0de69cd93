// Spawning a level's second vehicle, parked and waiting for the switch.
#include "vehicle/SpawnVehicle.h"

#include "level/GamePlayManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/Resources.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/vehiclekit/CarController.h"
#include "vehicle/VehicleControl.h"
#include "vehicle/VehicleCustomization.h"

namespace dd {

void SpawnVehicle::Spawn() {
    const GameObject* original = Resources::Load("Players/" + vehicleName);
    if (!original) return;  // Resources has said why
    GameObject& vehicle = Instantiate(*original);
    vehicle.transform().SetPosition(transform().position());
    vehicle.transform().SetRotation(transform().rotation());
    VehicleControl* control = vehicle.GetComponent<VehicleControl>();
    if (!control) {
        Log::Write("spawn: \"Players/" + vehicleName + "\" has no VehicleControl");
        return;
    }
    // The garage follows the stored id, so only a vehicle it can dress takes it over.
    if (vehicle.GetComponent<VehicleCustomization>()) control->SetVehicleId();
    if (CarController* car = control->carController.Get()) car->canControl = false;
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) manager->SetTempVehicle(control);
}

void SpawnVehicle::Describe(TypeRegistry& registry) {
    registry.Component<SpawnVehicle>("SpawnVehicle")
        .Field("vehicleName", &SpawnVehicle::vehicleName)
        .Method("Spawn", &SpawnVehicle::Spawn);
}

}  // namespace dd
