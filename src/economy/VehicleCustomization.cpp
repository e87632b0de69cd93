// Paint and wheels of one vehicle from the catalogue: the stored choices of a vehicle id or an explicit item.
// Wheel copies stay under their mount points once made and are found again by their template's name,
// so switching back to a set used before creates nothing.
#include "economy/VehicleCustomization.h"

#include "level/GamePlayManager.h"
#include "level/PlayerPrefsHandler.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/reflect/TypeRegistry.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"
#include "platform/engine/scene/World.h"

namespace dd {

// Puts paint and wheels on one vehicle. Paint calls end in the Texture* overload of SetTexture,
// which writes a single material property; wheel calls end in SetWheels(GameObject*), which shows
// copies made earlier or instantiates new ones. Items come from the vehicle's store in
// garageInventory, so that reference must be set, by Awake or by content, before a vehicle id or
// item number is used. A player vehicle dresses itself shortly after it is enabled.
int VehicleCustomization::MainTex = Material::PropertyToID("_MainTex");

void VehicleCustomization::Awake() {
    // Without a flow controller the catalogue set by content stays in use.
    if (GamePlayManager* flow = GamePlayManager::Instance.Get()) garageInventory = flow->garageInventory;
}

void VehicleCustomization::OnEnable() {
    if (isPlayer) Invoke(&VehicleCustomization::InvokeLookSetting, 0.1f);
}

void VehicleCustomization::InvokeLookSetting() {
    SetTextureAgainstDefaultId();
    SetWheelsAgainstDefaultId();
}

// Goes by this object's own defaultId, whereas the overloads without a vehicle number go by
// currentVehicleNo, which may name another vehicle.
void VehicleCustomization::SetTextureAgainstDefaultId() { SetTextureOnSpecificVehicle(defaultId); }

void VehicleCustomization::SetWheelsAgainstDefaultId() { SetWheelsOnSpecificVehicle(defaultId); }

void VehicleCustomization::SetTextureOnSpecificVehicle(int vehicleIndex) {
    SetTexture(PlayerPrefsHandler::GetCurrentVehicleColorNo(vehicleIndex), vehicleIndex);
}

void VehicleCustomization::SetWheelsOnSpecificVehicle(int vehicleNo) {
    GarageInventory::VehicleStore& store = garageInventory->GetVehicleStore(vehicleNo);
    SetWheels(store.tirePrefabs[PlayerPrefsHandler::GetCurrentVehicleTireNo(vehicleNo)].Get());
}

// The material is shared, so every vehicle drawn with it takes the new paint.
void VehicleCustomization::SetTexture(Texture* texture) { vehicleMaterial->SetTexture(MainTex, texture); }

void VehicleCustomization::SetTexture() { SetTextureOnSpecificVehicle(PlayerPrefsHandler::currentVehicleNo()); }

// Shows an item on the selected vehicle without storing it as the player's choice.
void VehicleCustomization::SetTexture(int textureIndex) {
    SetTexture(textureIndex, PlayerPrefsHandler::currentVehicleNo());
}

void VehicleCustomization::SetTexture(int textureIndex, int vehicleNo) {
    SetTexture(garageInventory->GetVehicleStore(vehicleNo).textures[textureIndex]);
}

void VehicleCustomization::SetWheels(GameObject* wheelPrefab) {
    if (IsSameWheel(wheelPrefab)) return;
    // Wheel i takes rotation i, so wheelsRotation needs an entry for each mount point.
    for (size_t i = 0; i < wheelsPoints.size(); ++i) {
        GameObject& wheel = Instantiate(*wheelPrefab, wheelsPoints[i].Get());
        wheel.layer = gameObject().layer;
        wheel.transform().SetLocalEulerAngles(wheelsRotation[i]);
    }
}

void VehicleCustomization::SetWheels() { SetWheelsOnSpecificVehicle(PlayerPrefsHandler::currentVehicleNo()); }

// Changes the scene as well as answering: once the first mount point has a child, it hides all
// wheels and then shows the matching set. After a false result they stay hidden, and SetWheels
// adds the new set.
bool VehicleCustomization::IsSameWheel(GameObject* wheelPrefab) {
    Transform& first = *wheelsPoints[0];
    if (first.childCount() == 0) return false;
    HideAllWheels();
    // The first mount point stands for all of them, so child i must belong to the same set under
    // each. With sets A and B made in that order, B is found at i = 1 and child 1 of each point is
    // shown; a new set C becomes child 2.
    for (int i = 0; i < first.childCount(); ++i) {
        // The test is "contains", so no template name may be part of another: a search for "Rim1"
        // would also accept a copy of "Rim10".
        if (first.GetChild(i).gameObject().name.find(wheelPrefab->name) == std::string::npos) continue;
        for (const Ref<Transform>& point : wheelsPoints) point->GetChild(i).gameObject().SetActive(true);
        return true;
    }
    return false;
}

void VehicleCustomization::HideAllWheels() {
    for (const Ref<Transform>& point : wheelsPoints)
        for (int i = 0; i < point->childCount(); ++i) point->GetChild(i).gameObject().SetActive(false);
}

void VehicleCustomization::Describe(TypeRegistry& registry) {
    using V = VehicleCustomization;
    // The casts choose one overload each, as the bare name would be ambiguous. The Texture* and
    // two-number forms of SetTexture are not registered.
    registry.Component<V>("VehicleCustomization")
        .Field("defaultId", &V::defaultId)
        .Field("isPlayer", &V::isPlayer)
        .Field("vehicleMaterial", &V::vehicleMaterial)
        .Field("wheelsPoints", &V::wheelsPoints)
        .Field("wheelsRotation", &V::wheelsRotation)
        .Field("garageInventory", &V::garageInventory)
        .Method("InvokeLookSetting", &V::InvokeLookSetting)
        .Method("SetTextureAgainstDefaultId", &V::SetTextureAgainstDefaultId)
        .Method("SetWheelsAgainstDefaultId", &V::SetWheelsAgainstDefaultId)
        .Method("SetTextureOnSpecificVehicle", &V::SetTextureOnSpecificVehicle)
        .Method("SetWheelsOnSpecificVehicle", &V::SetWheelsOnSpecificVehicle)
        .Method("SetTexture", static_cast<void (V::*)()>(&V::SetTexture))
        .Method("SetTexture", static_cast<void (V::*)(int)>(&V::SetTexture))
        .Method("SetWheels", static_cast<void (V::*)()>(&V::SetWheels))
        .Method("SetWheels", static_cast<void (V::*)(GameObject*)>(&V::SetWheels))
        .Method("IsSameWheel", &V::IsSameWheel)
        .Method("HideAllWheels", &V::HideAllWheels);
}

}  // namespace dd
