// VehicleSceneManager: holds the active player vehicle and the active player camera of the scene, for
// the game code and the driving controls that need them. Singleton: Instance is set when its object
// wakes and cleared when it is destroyed. Owned by a scene object; the two fields only refer.
#pragma once

#include "platform/engine/object/Behaviour.h"
#include "platform/engine/object/Ref.h"
#include "platform/vehiclekit/CarController.h"
#include "platform/vehiclekit/ChaseCamera.h"

namespace dd {

class TypeRegistry;

class VehicleSceneManager : public Behaviour {
public:
    Ref<CarController> activePlayerVehicle;
    Ref<ChaseCamera> activePlayerCamera;

    static inline VehicleSceneManager* Instance = nullptr;

    void SetPlayerVehicle(CarController* vehicle) { activePlayerVehicle = vehicle; }
    void SetPlayerCamera(ChaseCamera* camera) { activePlayerCamera = camera; }

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    static void Describe(TypeRegistry& registry);
};

}  // namespace dd
