// VehicleCustomization: puts paint and wheels on a vehicle — the stored choices of its id, or an item the garage
// previews. Paint replaces the main texture of the shared paint material; wheel sets are created once per mount
// point and switched afterwards. Uses Awake (takes the catalogue) and OnEnable (gameplay vehicles apply their
// stored look 0.1 s after they show). A stored or passed item outside the store gives item 0 (one log line).
// Owned by the vehicle object.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "economy/GarageInventory.h"
#include "platform/engine/object/Behaviour.h"

namespace dd {

class Material;
class Transform;

class VehicleCustomization : public Behaviour {
public:
    int32_t defaultId = 0;  // this vehicle's id: its store in the catalogue
    bool isPlayer = false;  // gameplay vehicle (applies its stored look by itself), not a garage preview
    Material* vehicleMaterial = nullptr;
    std::vector<Ref<Transform>> wheelsPoints;    // wheel mount points
    std::vector<glm::vec3> wheelsRotation;       // local Euler degrees per mount point
    GarageInventory* garageInventory = nullptr;  // taken from the level flow controller when waking
    static int MainTex;                          // id of "_MainTex"

    void Awake() override;
    void OnEnable() override;

    void InvokeLookSetting();
    void SetTextureAgainstDefaultId();
    void SetWheelsAgainstDefaultId();
    void SetTextureOnSpecificVehicle(int vehicleIndex);
    void SetWheelsOnSpecificVehicle(int vehicleNo);
    void SetTexture(Texture* texture);
    void SetTexture();
    void SetTexture(int textureIndex);
    void SetTexture(int textureIndex, int vehicleNo);
    void SetWheels(GameObject* wheelPrefab);
    void SetWheels();
    bool IsSameWheel(GameObject* wheelPrefab);
    void HideAllWheels();

    static void Describe(TypeRegistry& registry);

private:
    // Each refuses content that breaks the catalogue's rules with one log line.
    std::string Problem(const std::string& problem, int vehicleNo) const;
    const GarageInventory::VehicleStore* StoreOf(int vehicleNo) const;
    // `item` when it is one of the `count` items of a store's list, otherwise 0 (item 0, with one log line).
    int ItemOrFirst(int item, size_t count, const char* what, int vehicleNo) const;
    bool CanWearWheels(const GameObject* wheelPrefab) const;
};

}  // namespace dd
