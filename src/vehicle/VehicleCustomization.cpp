// Paint and wheels of one vehicle from the catalogue: the stored choices of a vehicle id or an explicit item.
// Wheel copies stay under their mount points once made and are found again by their template's name,
// so switching back to a set used before creates nothing.
#include "vehicle/VehicleCustomization.h"

#include <algorithm>

#include "common/PlayerPrefsHandler.h"
#include "level/GamePlayManager.h"
#include "platform/engine/base/Log.h"
#include "platform/engine/object/Transform.h"
#include "platform/engine/object/TypeRegistry.h"
#include "platform/engine/object/World.h"
#include "platform/engine/render/Material.h"
#include "platform/engine/render/Texture.h"

namespace dd {

// Turns a vehicle id and an item number into a look: StoreOf finds the vehicle's catalogue entry,
// ItemOrFirst settles the item, and the paint goes onto the material or the wheels onto the mount
// points. Enabling a player vehicle applies the stored choices for defaultId, while the calls
// without a vehicle id use the current vehicle from the preferences. Bad data ends in a log line.
// The wheel code relies on every mount point holding the same wheel sets in the same child order.
int VehicleCustomization::MainTex = Material::PropertyToID("_MainTex");

// The level flow's catalogue replaces the assigned one; without a flow manager the assigned one
// stays in use.
void VehicleCustomization::Awake() {
    if (GamePlayManager* flow = GamePlayManager::Instance.Get()) garageInventory = flow->garageInventory;
}

// Runs on every enable, so the stored look is read and applied again each time, 0.1 seconds later.
void VehicleCustomization::OnEnable() {
    if (isPlayer) Invoke(&VehicleCustomization::InvokeLookSetting, 0.1f);
}

void VehicleCustomization::InvokeLookSetting() {
    SetTextureAgainstDefaultId();
    SetWheelsAgainstDefaultId();
}

// The default id names a vehicle, not an item: the paint is still the stored choice for that
// vehicle.
void VehicleCustomization::SetTextureAgainstDefaultId() { SetTextureOnSpecificVehicle(defaultId); }

void VehicleCustomization::SetWheelsAgainstDefaultId() { SetWheelsOnSpecificVehicle(defaultId); }

void VehicleCustomization::SetTextureOnSpecificVehicle(int vehicleIndex) {
    SetTexture(PlayerPrefsHandler::GetCurrentVehicleColorNo(vehicleIndex), vehicleIndex);
}

// Uses the stored tyre number of the given vehicle. An empty reference in the list is passed on as
// null, and CanWearWheels then logs it.
void VehicleCustomization::SetWheelsOnSpecificVehicle(int vehicleNo) {
    const GarageInventory::VehicleStore* store = StoreOf(vehicleNo);
    if (!store) return;
    const int item = PlayerPrefsHandler::GetCurrentVehicleTireNo(vehicleNo);
    // Must come before ItemOrFirst, whose fallback to item 0 needs at least one entry.
    if (store->tirePrefabs.empty()) return Log::Write(Problem("has no wheel set " + std::to_string(item), vehicleNo));
    SetWheels(store->tirePrefabs[ItemOrFirst(item, store->tirePrefabs.size(), "wheel set", vehicleNo)].Get());
}

// The material is shared, so every vehicle drawn with it takes the new paint.
void VehicleCustomization::SetTexture(Texture* texture) {
    // The message names defaultId because no vehicle id reaches this overload.
    if (!vehicleMaterial) return Log::Write(Problem("has no paint material", defaultId));
    vehicleMaterial->SetTexture(MainTex, texture);
}

void VehicleCustomization::SetTexture() { SetTextureOnSpecificVehicle(PlayerPrefsHandler::currentVehicleNo()); }

// The number is an item in the current vehicle's paint list, not a vehicle id.
void VehicleCustomization::SetTexture(int textureIndex) {
    SetTexture(textureIndex, PlayerPrefsHandler::currentVehicleNo());
}

// Resolves the item and ends in the Texture overload, the one place where the material is written.
// With three paints, item 1 gives the second, while item 5 is logged and gives the first.
void VehicleCustomization::SetTexture(int textureIndex, int vehicleNo) {
    const GarageInventory::VehicleStore* store = StoreOf(vehicleNo);
    if (!store) return;
    if (store->textures.empty()) return Log::Write(Problem("has no paint " + std::to_string(textureIndex), vehicleNo));
    SetTexture(store->textures[ItemOrFirst(textureIndex, store->textures.size(), "paint", vehicleNo)]);
}

void VehicleCustomization::SetWheels(GameObject* wheelPrefab) {
    // IsSameWheel does part of the work: it hides the wheels now shown and, if this set was made
    // before, shows it again. Going on from here therefore means that the old wheels are hidden
    // and new copies are needed.
    if (!CanWearWheels(wheelPrefab) || IsSameWheel(wheelPrefab)) return;
    // Adds exactly one copy to each mount point, which keeps a set at the same child index under
    // all of them. Adding a wheel to one point alone would break the lookup in IsSameWheel.
    for (size_t i = 0; i < wheelsPoints.size(); ++i) {
        GameObject& wheel = Instantiate(*wheelPrefab, wheelsPoints[i].Get());
        // The copy takes this vehicle's layer instead of keeping its template's.
        wheel.layer = gameObject().layer;
        wheel.transform().SetLocalEulerAngles(wheelsRotation[i]);
    }
}

void VehicleCustomization::SetWheels() { SetWheelsOnSpecificVehicle(PlayerPrefsHandler::currentVehicleNo()); }

// Not a pure test: once the first mount point has children, it hides all wheels before searching.
// True means the wanted set is showing again; false after that point leaves every wheel hidden
// until the caller adds some.
bool VehicleCustomization::IsSameWheel(GameObject* wheelPrefab) {
    if (!CanWearWheels(wheelPrefab)) return false;
    // CanWearWheels has already ruled out an empty list and missing points, so the first can be
    // read unchecked.
    Transform& first = *wheelsPoints[0];
    if (first.childCount() == 0) return false;
    HideAllWheels();
    for (int i = 0; i < first.childCount(); ++i) {
        // Looks for the template's name anywhere in the child's name, so a copy whose name has
        // something added still matches. The first match wins.
        if (first.GetChild(i).gameObject().name.find(wheelPrefab->name) == std::string::npos) continue;
        // The index found under the first point is used for all of them: if the set is child 2
        // there, child 2 is shown everywhere.
        for (const Ref<Transform>& point : wheelsPoints) point->GetChild(i).gameObject().SetActive(true);
        return true;
    }
    return false;
}

// Skips missing points itself, because it can also be called directly, without the check in
// CanWearWheels.
void VehicleCustomization::HideAllWheels() {
    for (const Ref<Transform>& point : wheelsPoints)
        if (point)
            for (int i = 0; i < point->childCount(); ++i) point->GetChild(i).gameObject().SetActive(false);
}

// Content that breaks the catalogue's rules (the content check reports it) loses the look, not the game.
std::string VehicleCustomization::Problem(const std::string& problem, int vehicleNo) const {
    return "VehicleCustomization on \"" + gameObject().name + "\": vehicle " + std::to_string(vehicleNo) + " " +
           problem;
}

// A stored choice from another build or a hook's wrong number keeps the vehicle's default look: item 0.
int VehicleCustomization::ItemOrFirst(int item, size_t count, const char* what, int vehicleNo) const {
    // With a count of 3, items 0 to 2 pass, while -1 and 3 are logged and become 0. The sign test
    // comes first, and the count is cast so that the comparison stays signed.
    if (item >= 0 && item < static_cast<int>(count)) return item;
    Log::Write(Problem("has no " + std::string(what) + " " + std::to_string(item) + "; item 0 is used", vehicleNo));
    return 0;
}

// Returns null after logging the reason, so callers just stop. The result points into the
// catalogue and is not the caller's to free.
const GarageInventory::VehicleStore* VehicleCustomization::StoreOf(int vehicleNo) const {
    if (!garageInventory) {
        Log::Write(Problem("has no garage catalogue", vehicleNo));
        return nullptr;
    }
    if (vehicleNo < 0 || vehicleNo >= garageInventory->GetTotalNoOfVehicleStores()) {
        Log::Write(Problem("is not a store of the garage catalogue", vehicleNo));
        return nullptr;
    }
    return &garageInventory->GetVehicleStore(vehicleNo);
}

// Reports only the first problem found, in this order. Extra rotations are allowed; too few are
// not, since SetWheels reads one for each point. A failed check is logged once per SetWheels call,
// because IsSameWheel repeats it only after it has passed.
bool VehicleCustomization::CanWearWheels(const GameObject* wheelPrefab) const {
    const char* problem =
        !wheelPrefab                                  ? "has no wheel model for this set"
        : wheelsPoints.empty()                        ? "has no wheel mount points"
        : wheelsRotation.size() < wheelsPoints.size() ? "has fewer wheel rotations than mount points"
        : std::any_of(wheelsPoints.begin(), wheelsPoints.end(), [](const auto& point) { return !point; })
            ? "has a wheel mount point that is missing"
            : nullptr;
    if (problem) Log::Write(Problem(problem, defaultId));
    return problem == nullptr;
}

void VehicleCustomization::Describe(TypeRegistry& registry) {
    using V = VehicleCustomization;
    // SetTexture and SetWheels are each registered twice under one name, and the casts pick the
    // overload. The SetTexture versions taking a Texture or two numbers are reachable from code
    // only.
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
